#pragma once

#include "libraries/event_dispatcher.hpp"
#include "models/events.hpp"
#include "models/jingi_props.hpp"
#include "models/unknown_fields.hpp"
#include "platform/core/game_clock.hpp"

namespace morvane {

enum class KillerTechPhase { NotUsed, Used, Recovering };
template <>
inline constexpr auto EnumNames<KillerTechPhase> = std::array{"not_used", "used", "recovering"};

struct KillerTechRecord {
    static constexpr std::string_view FILE_NAME = "killer_techs.json";
    static constexpr int MaxLevel = 15;

    struct Strength {
        double value = 0;
        double levelUpValue = 0;

        void describe(RecordFields& fields);
    };

    KillerTechId id = KillerTechId::Chikara;
    std::string name;
    std::string description;
    int level = 0;
    int unlockLevel = 0;
    double costMp = 0;
    double levelUpCostMp = 0;
    double effectDuration = 0;  // seconds
    double recoverDuration = 0; // seconds
    Strength effect;
    KillerTechJingiProps jingiProps;
    KillerTechPhase phase = KillerTechPhase::NotUsed;
    Milliseconds currentEffectDuration = 0;
    Milliseconds currentRecoverDuration = 0;
    UnknownFields unknown;

    void describe(RecordFields& fields);
};

// What a technique does is its user's business. Either action may be empty.
struct KillerTechHandlers {
    Callback onStartEffect;
    Callback onEndEffect;
};

// A killer technique: its prices, and the cycle of ready, in effect and recovering.
class KillerTech : public KillerTechRecord, public EventDispatcher {
public:
    KillerTech(KillerTechRecord record, GameClock& clock)
        : KillerTechRecord(std::move(record)), clock_(clock) {}

    double getEffectDuration() const { return effectDuration + jingiProps.effectDuration; }
    double getCostMp() const;
    double getEffectValueForLevel(int forLevel) const;
    double getEffectValue() const;
    double getLevelUpCost() const;

    bool isLocked() const { return level == 0; }
    bool isMaxLevel() const { return level == MaxLevel; }
    bool canLevelUp(int fighterLevel) const { return unlockLevel <= fighterLevel && level < MaxLevel; }
    bool canUse() const { return !isLocked() && phase == KillerTechPhase::NotUsed; }

    void levelUp();
    // Starts the effect, or extends it if it is running.
    void use(KillerTechHandlers handlers);
    // Goes on with the countdown that was under way when the record was saved.
    void resumeWithHandlers(KillerTechHandlers handlers);
    // These hold the effect only; a recovery always runs. An effect that starts while held waits as well.
    void pause();
    void resume();
    void reset();

private:
    void startCountDown();
    void countEffectDown();
    void countRecoverDown();
    void enter(KillerTechPhase next);

    GameClock& clock_;
    KillerTechHandlers handlers_;
    Handle effectTimer_;
    Handle recoverTimer_;
    bool isHeld_ = false;
};

} // namespace morvane
