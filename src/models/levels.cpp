/*
 * Finds how many levels a budget buys, and the damage boost that goes with a level.
 */
#include "models/levels.hpp"

#include <cmath>

namespace morvane {

namespace {

constexpr int BoostPeriod = 20;
constexpr int BoostOffset = 10;

} // namespace

LevelUpQuote quoteLevels(int times, double budget, const std::function<double(int)>& priceOf) {
    if (const double price = priceOf(times); price <= budget)
        return {price, times};

    // Prices only grow, so the last affordable count is found by halving.
    LevelUpQuote quote;
    // quote.levelUpTimes is always affordable and tooMany never is. They close in until they are
    // neighbours; if not even one level fits, the quote stays at zero.
    for (int tooMany = times; tooMany - quote.levelUpTimes > 1;) {
        const int middle = quote.levelUpTimes + (tooMany - quote.levelUpTimes) / 2;
        if (const double price = priceOf(middle); price <= budget)
            quote = {price, middle};
        else
            tooMany = middle;
    }
    return quote;
}

double calcDamageBoost(int level) {
    // The integer division makes the steps: level 9 gives 1, level 10 gives 2, level 30 gives 4.
    return std::ldexp(1.0, (level + BoostOffset) / BoostPeriod);
}

DamageBoost findNextDamageBoost(int level) {
    // Always above the given level: 9 leads to 10, and 10 to 30.
    const int next = level + BoostPeriod - (level + BoostOffset) % BoostPeriod;
    return {next, calcDamageBoost(next)};
}

} // namespace morvane
