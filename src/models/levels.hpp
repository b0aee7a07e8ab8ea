#pragma once

#include <functional>

namespace morvane {

// What the hero and the generals have in common when they gain levels.

// The step that means "as many levels as the lights buy".
inline constexpr int MaxLevelUpTimes = 100000;

struct LevelUpQuote {
    double levelUpCost = 0;
    int levelUpTimes = 0;

    bool operator==(const LevelUpQuote&) const = default;
};

struct DamageBoost {
    int level = 0;
    double boost = 1;

    bool operator==(const DamageBoost&) const = default;
};

// The most levels, up to `times`, whose price fits the budget.
LevelUpQuote quoteLevels(int times, double budget, const std::function<double(int times)>& priceOf);

// Doubles at level 10 and every 20 levels from there.
double calcDamageBoost(int level);
DamageBoost findNextDamageBoost(int level);

} // namespace morvane
