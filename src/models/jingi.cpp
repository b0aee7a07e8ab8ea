/*
 * Works out what a treasure costs, returns and adds, from its level and the number of treasures
 * owned. One price curve, getDiscoveryCost(), serves discoveries, level-ups and the refund, so a
 * change to it moves all three.
 */
#include "models/jingi.hpp"

#include "models/record_fields.hpp"

namespace morvane {

namespace {

// Far beyond any level that could be paid for; dismantling walks through every level.
constexpr double HighestLevelMax = 100'000;

} // namespace

double Jingi::getDiscoveryCost(int ownedCount) {
    // Rounded up to whole jewels: 2 with none owned, 4 with one, 7 with two.
    return std::ceil((ownedCount + 1) * std::pow(1.31, ownedCount + 1));
}

double Jingi::getSalvageCost(int ownedCount) {
    const double worth = ownedCount * std::pow(1.13, ownedCount) + getDiscoveryCost(ownedCount);
    // With none owned, worth is 2 and the price comes to 48 crystals.
    return std::ceil(std::pow(3.2, std::log10(worth * 10)) + 43);
}

std::optional<double> Jingi::getLevelUpCost() const {
    if (isMaxLevel())
        return std::nullopt;
    return getDiscoveryCost(level);
}

double Jingi::getJewelsFromSalvage() const {
    // Without a saved unlock cost, the price of a first discovery stands in. Level 3 then returns
    // 2 + 4 + 7 = 13.
    double jewels = unlockCost.value_or(getDiscoveryCost(0));
    for (int paid = 1; paid < level; ++paid)
        jewels += getDiscoveryCost(paid);
    return jewels;
}

std::optional<double> Jingi::getDamageBonusByLevel(int atLevel) const {
    if (atLevel > levelMax)
        return std::nullopt;
    // Growth is linear in the initial bonus: 10 with a levelUpBonus of 0.5 gives 20 at level 3.
    return initialDamageBonus + (atLevel - 1) * levelUpBonus * initialDamageBonus;
}

std::optional<double> Jingi::getEffectValueByLevel(int atLevel) const {
    if (atLevel > levelMax)
        return std::nullopt;
    return atLevel * effect.value;
}

double Jingi::getShownEffectValue(int atLevel) const {
    using enum EffectKey;
    constexpr std::array AddedAmounts{EffectDuration, CostMp, CriticalRate, TenTimesLightRate};
    // At level 2 a value of 0.5 shows as 1 when added and as 2 when it is a factor.
    return atLevel * effect.value + (std::ranges::count(AddedAmounts, effect.targetKey) > 0 ? 0 : 1);
}

void Jingi::describe(RecordFields& fields) {
    fields.required("name", name);
    fields.optional("description", description);
    fields.required("levelMax", levelMax, {1, HighestLevelMax});
    // levelMax has to be read first, because it is the upper bound here.
    fields.required("level", level, {0, static_cast<double>(levelMax)});
    fields.required("initialDamageBonus", initialDamageBonus);
    // Set before the optional field below, so that a file without that field takes the initial
    // bonus as its default.
    if (fields.isReading())
        defaultInitialDamageBonus = initialDamageBonus;
    fields.optional("defaultInitialDamageBonus", defaultInitialDamageBonus);
    fields.required("levelUpBonus", levelUpBonus);
    fields.required("effect", effect);
    fields.optional("unlockCost", unlockCost);
    fields.keepUnknown(unknown);
}

} // namespace morvane
