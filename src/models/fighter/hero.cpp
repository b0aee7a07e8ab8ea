/*
 * Prices the hero's levels and buys them with lights. Every quote and purchase goes through
 * getLevelUpCostFrom, so the price shown and the price paid agree.
 */
#include "models/fighter/hero.hpp"

#include "models/fighter.hpp"

#include <cmath>

namespace morvane {

// At level 1, one more level costs 5 × 1.062 = 5.31, rounded up to 6.
double FighterHero::getLevelUpCostFrom(int times) const {
    // The sum of 5 × 1.062^i over the levels bought, rounded once.
    return std::ceil(5 * (std::pow(1.062, fighter_.level + times) - std::pow(1.062, fighter_.level)) / 0.062);
}

LevelUpQuote FighterHero::getMaxLevelUpTimesAndCost(int times, double extra) const {
    return quoteLevels(times, fighter_.lights + extra,
                       [this](int count) { return getLevelUpCostFrom(count); });
}

DamageBoost FighterHero::getNextDamageBoost() const {
    return findNextDamageBoost(fighter_.level);
}

void FighterHero::levelUp(int times) {
    // The price starts from the current level, so it is taken before the level rises.
    const double price = getLevelUpCostFrom(times);
    if (!fighter_.useLights(price))
        return;
    fighter_.level += times;
    fighter_.updateAchievement(AchievementId::FighterLevel, fighter_.level);
    fighter_.dispatchEvent(FighterLevelUp{fighter_.level, price});
}

} // namespace morvane
