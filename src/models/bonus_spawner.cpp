/*
 * Runs the repeating tick that clears away finished bonuses, then may draw, schedule and announce
 * a new one. Subclasses supply the content and the event; the fighter is held by reference and
 * must outlive the spawner.
 */
#include "models/bonus_spawner.hpp"

#include "models/fighter.hpp"
#include "platform/core/random.hpp"

namespace morvane {

BonusSpawner::BonusSpawner(const Fighter& fighter, std::size_t capacity, double appearRate)
    : appearRate(appearRate), fighter_(fighter), capacity_(capacity), initialAppearRate_(appearRate) {}

void BonusSpawner::disappearAll() {
    // The bonuses stay in the list until the next tick, and listeners must not change it during
    // this loop.
    for (const auto& bonus : appearingBonuses)
        bonus->disappear();
}

void BonusSpawner::reset() {
    disappearAll();
    appearRate = initialAppearRate_;
    lightMagnification = 1;
}

void BonusSpawner::start(Milliseconds period) {
    // A running timer keeps its old period; stopCreation must come first to change it.
    if (!creationTimer_.isActive())
        creationTimer_ = fighter_.services.clock.every(period, [this] { tick(); });
}

bool BonusSpawner::isSeasoned() const {
    return fighter_.tenseiCount > 0 || fighter_.stage->id >= SeasonedStage;
}

void BonusSpawner::tick() {
    // Comes before the capacity test, so that finished bonuses free their places.
    std::erase_if(appearingBonuses, [](const auto& bonus) { return bonus->isUsed || bonus->isDisappeared; });
    // A rate of 0.5 lets draws 1 to 50 through; 0 lets none through and 1 all.
    if (appearingBonuses.size() >= capacity_ || fighter_.services.random.between(1, 100) > appearRate * 100)
        return;
    const std::shared_ptr<Bonus> bonus = draw();
    if (!bonus)
        return;
    // Listed and scheduled before it is announced, so listeners find it in place.
    appearingBonuses.push_back(bonus);
    bonus->scheduleDisappearing(fighter_.services.clock);
    announce(bonus);
}

} // namespace morvane
