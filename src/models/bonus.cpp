/*
 * Makes gifts of each type through factories that fill in just the parameters the type uses, and
 * runs their life on screen. A scheduled gift ends in one of two ways, by disappearing or by being
 * opened; both cancel the timer first and then send an event that carries the gift itself.
 */
#include "models/bonus.hpp"

#include "platform/core/game_clock.hpp"
#include "platform/core/random.hpp"

namespace morvane {

namespace {

// One minute, in milliseconds.
constexpr Milliseconds Lifetime = 60'000;
constexpr double OfflineVideoRate = 3;

// The shared pointer is required: disappear and open call shared_from_this, which throws for a
// bonus that none holds.
std::shared_ptr<Bonus> create(BonusType type, Bonus::Params params, bool withAd) {
    return std::make_shared<Bonus>(type, std::move(params), withAd);
}

} // namespace

std::shared_ptr<Bonus> Bonus::createLight(double amount, bool withAd) {
    return create(BonusType::Light, {.amount = amount}, withAd);
}

std::shared_ptr<Bonus> Bonus::createCrystal(double amount, bool withAd) {
    return create(BonusType::Crystal, {.amount = amount}, withAd);
}

std::shared_ptr<Bonus> Bonus::createMpRecover(double amount, bool withAd) {
    return create(BonusType::MpRecover, {.amount = amount}, withAd);
}

std::shared_ptr<Bonus> Bonus::createKillerTech(bool isUnlockedBusho, Random& random) {
    // The last is of use only to someone with generals to command.
    constexpr std::array Ids{KillerTechId::Chikara, KillerTechId::Moukou, KillerTechId::Gourei};
    // The draw starts at 1 and the array at 0. Without an unlocked general only indexes 0 and 1
    // can come up, which leaves out Gourei.
    const auto index = static_cast<std::size_t>(random.between(1, isUnlockedBusho ? 3 : 2) - 1);
    return create(BonusType::KillerTech, {.killerTechId = Ids[index]}, false);
}

std::shared_ptr<Bonus> Bonus::createPhoenixLight(double amount, int houjuNumber) {
    return create(BonusType::PhoenixLight, {.amount = amount, .houjuNumber = houjuNumber}, true);
}

std::shared_ptr<Bonus> Bonus::createPhoenix(double lightAmount, int houjuNumber, Random& random) {
    constexpr std::array Ids{ItemId::Swipe, ItemId::Lights, ItemId::Kill, ItemId::MulDamage};
    // Two of one item drawn from the four, and always one MpRecover besides.
    const std::vector<ItemGift> items{{random.pick(Ids), 2}, {ItemId::MpRecover, 1}};
    return create(BonusType::Phoenix,
                  {.houjuNumber = houjuNumber, .lightAmount = lightAmount, .items = items}, true);
}

std::shared_ptr<Bonus> Bonus::createOffline(double amount, bool withAd) {
    return create(BonusType::OfflineBonus, {.amount = amount, .rate = OfflineVideoRate}, withAd);
}

void Bonus::scheduleDisappearing(GameClock& clock) {
    // The handle is kept so that opening the bonus can stop the timer. The callback does not
    // itself keep the bonus alive.
    lifetime_ = clock.after(Lifetime, [this] { disappear(); });
}

void Bonus::disappear() {
    cancelDisappearing();
    // Set before the event, so listeners see it; the spawner's next tick drops bonuses by this
    // flag.
    isDisappeared = true;
    dispatchEvent(BonusDisappear{shared_from_this()});
}

void Bonus::open() {
    // An opened bonus must not time out while its content is being shown. isUsed is not touched
    // here.
    cancelDisappearing();
    dispatchEvent(BonusIsOpened{shared_from_this()});
}

} // namespace morvane
