/*
 * Runs a technique through its cycle: use() starts the effect, countEffectDown() ends it and
 * starts the recovery, and countRecoverDown() makes the technique ready again. The phase decides
 * which countdown startCountDown() sets going, so it must be set first. Listeners and handlers are
 * called in the middle of these steps and may change the technique, which is why the countdowns
 * look at the phase again after their events.
 */
#include "models/killer_tech.hpp"

#include "models/record_fields.hpp"

namespace morvane {

namespace {

constexpr Milliseconds CountDownStep = 100;
// Older saves hold the overshoot of a countdown's last step.
constexpr NumberRange TimeLeft{.least = -CountDownStep};

void run(const Callback& action) {
    // The action may use or reset the technique, which replaces its handlers.
    if (const Callback copy = action)
        copy();
}

} // namespace

void KillerTechRecord::Strength::describe(RecordFields& fields) {
    fields.required("value", value);
    fields.required("levelUpValue", levelUpValue);
}

void KillerTechRecord::describe(RecordFields& fields) {
    fields.required("id", id, {1, static_cast<double>(KillerTechId::Iyashi)});
    fields.required("name", name);
    fields.optional("description", description);
    fields.required("level", level, {0, MaxLevel});
    fields.required("unlockLevel", unlockLevel);
    fields.required("costMp", costMp);
    fields.required("levelUpCostMp", levelUpCostMp);
    fields.required("effectDuration", effectDuration);
    fields.required("recoverDuration", recoverDuration);
    fields.required("effect", effect);
    fields.optional("jingiProps", jingiProps);
    fields.optional("phase", phase);
    fields.optional("currentEffectDuration", currentEffectDuration, TimeLeft);
    fields.optional("currentRecoverDuration", currentRecoverDuration, TimeLeft);

    KillerTechJingiProps defaultJingiProps; // part of the file, but never other than neutral
    fields.optional("defaultJingiProps", defaultJingiProps);
    fields.keepUnknown(unknown);
}

double KillerTech::getCostMp() const {
    // A locked technique is priced as at level 1. With costMp 20, levelUpCostMp 2 and -4 from
    // treasures, level 3 costs 20 + 4 - 4 = 20.
    return costMp + (std::max(level, 1) - 1) * levelUpCostMp + jingiProps.costMp;
}

double KillerTech::getEffectValueForLevel(int forLevel) const {
    return (effect.value + (forLevel - 1) * effect.levelUpValue) * jingiProps.value;
}

double KillerTech::getEffectValue() const {
    return getEffectValueForLevel(std::max(level, 1));
}

double KillerTech::getLevelUpCost() const {
    // The first level of the technique with id 1 costs 10^3.69, about 4,898. Each further level
    // multiplies that by about 257, and each higher id by ten.
    return std::pow(10, 2.41 * (level + 1) + 1.28 + (static_cast<int>(id) - 1));
}

void KillerTech::levelUp() {
    ++level;
    dispatchEvent(KillerTechLevelUp{id, level, level == 1});
}

void KillerTech::use(KillerTechHandlers handlers) {
    // An extension keeps the handlers of the first use and drops the new ones. The event goes out
    // before the time is added, so listeners still see the old remainder.
    if (phase == KillerTechPhase::Used) {
        dispatchEvent(KillerTechExtended{*this});
        currentEffectDuration += getEffectDuration() * 1000;
        return;
    }
    // A use during recovery would otherwise leave the recovery countdown running beside the
    // effect.
    recoverTimer_.cancel();
    handlers_ = std::move(handlers);
    currentEffectDuration = getEffectDuration() * 1000;
    currentRecoverDuration = recoverDuration * 1000;
    // Set before the start action runs, so that a use() from within it extends the effect rather
    // than starting it again.
    phase = KillerTechPhase::Used;
    run(handlers_.onStartEffect);
    enter(KillerTechPhase::Used);
}

// A countdown is resumed even with no time left: the game may have been saved by the very action that ends
// it.
void KillerTech::resumeWithHandlers(KillerTechHandlers handlers) {
    if (effectTimer_.isActive() || recoverTimer_.isActive())
        return;
    handlers_ = std::move(handlers);
    startCountDown();
}

void KillerTech::pause() {
    // Remembered apart from the timer, so that an effect started later is held too.
    isHeld_ = true;
    effectTimer_.pause();
}

void KillerTech::resume() {
    isHeld_ = false;
    effectTimer_.resume();
}

// A rebirth ends whatever held the effect.
void KillerTech::reset() {
    // The end action isn't run. The remaining times stay as they are, since the next use() sets
    // both afresh.
    level = 0;
    isHeld_ = false;
    effectTimer_.cancel();
    recoverTimer_.cancel();
    phase = KillerTechPhase::NotUsed;
    dispatchEvent(KillerTechIsReset{*this});
}

void KillerTech::startCountDown() {
    if (phase == KillerTechPhase::Used) {
        effectTimer_ = clock_.every(CountDownStep, [this] { countEffectDown(); });
        if (isHeld_)
            effectTimer_.pause();
    } else if (phase == KillerTechPhase::Recovering)
        recoverTimer_ = clock_.every(CountDownStep, [this] { countRecoverDown(); });
}

void KillerTech::countEffectDown() {
    // Stops at zero: 250 ms goes to 150, 50 and 0. A saved remainder below zero becomes 0 on the
    // first step and ends there.
    currentEffectDuration = std::max(currentEffectDuration - CountDownStep, 0.0);
    dispatchEvent(KillerTechUsing{*this});
    // Checked after the event, because a listener may have extended the effect or reset the
    // technique.
    if (currentEffectDuration > 0 || phase != KillerTechPhase::Used)
        return;
    effectTimer_.cancel();
    // The end action still sees the phase as Used; recovery begins after it.
    run(handlers_.onEndEffect);
    enter(KillerTechPhase::Recovering);
}

void KillerTech::countRecoverDown() {
    currentRecoverDuration = std::max(currentRecoverDuration - CountDownStep, 0.0);
    dispatchEvent(KillerTechRecovering{*this});
    if (currentRecoverDuration > 0 || phase != KillerTechPhase::Recovering)
        return;
    recoverTimer_.cancel();
    enter(KillerTechPhase::NotUsed);
}

void KillerTech::enter(KillerTechPhase next) {
    phase = next;
    // Does nothing for NotUsed, which has no countdown.
    startCountDown();
    dispatchEvent(KillerTechUsed{*this});
}

} // namespace morvane
