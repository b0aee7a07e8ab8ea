#pragma once

#include "libraries/event_dispatcher.hpp"
#include "models/events.hpp"

namespace morvane {

class GameClock;

enum class BonusType { Light, Crystal, MpRecover, KillerTech, PhoenixLight, Phoenix, OfflineBonus };
template <>
inline constexpr auto EnumNames<BonusType> =
    std::array{"light", "crystal", "mp_recover", "killer_tech", "phoenix_light", "phoenix", "offline_bonus"};

// A gift: a pigeon's box, a phoenix's orb, the offer of a watch-video button, or the offline earnings. Always
// held by shared pointer, so a carrier or a popup keeps it for as long as it needs it.
class Bonus : public EventDispatcher, public std::enable_shared_from_this<Bonus> {
public:
    struct ItemGift {
        ItemId id;
        int amount;
    };

    // Each type uses only some of these.
    struct Params {
        double amount = 0; // lights, crystals or MP
        KillerTechId killerTechId = KillerTechId::Chikara;
        int houjuNumber = 0;         // which of the phoenix's five orbs
        double lightAmount = 0;      // the fifth orb's lights
        std::vector<ItemGift> items; // the fifth orb's items
        double rate = 1;             // what a video multiplies the offline earnings by
    };

    Bonus(BonusType type, Params params, bool withAd)
        : type(type), params(std::move(params)), withAd(withAd) {}

    static std::shared_ptr<Bonus> createLight(double amount, bool withAd);
    static std::shared_ptr<Bonus> createCrystal(double amount, bool withAd);
    static std::shared_ptr<Bonus> createMpRecover(double amount, bool withAd);
    static std::shared_ptr<Bonus> createKillerTech(bool isUnlockedBusho, Random& random);
    static std::shared_ptr<Bonus> createPhoenixLight(double amount, int houjuNumber);
    static std::shared_ptr<Bonus> createPhoenix(double lightAmount, int houjuNumber, Random& random);
    static std::shared_ptr<Bonus> createOffline(double amount, bool withAd);

    void scheduleDisappearing(GameClock& clock);
    void cancelDisappearing() { lifetime_.cancel(); }
    void disappear();
    void open();

    const BonusType type;
    Params params;
    bool withAd;
    bool isUsed = false;
    bool isDisappeared = false;
    bool isResident = false; // offered by a watch-video button
    std::optional<BonusOrigin> origin;

private:
    Handle lifetime_;
};

} // namespace morvane
