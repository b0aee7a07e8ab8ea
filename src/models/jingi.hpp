#pragma once

#include "models/effect.hpp"
#include "models/unknown_fields.hpp"

namespace morvane {

// A sacred treasure: bought with jewels and kept through rebirths. Each level raises the tap damage and
// applies the treasure's effect once more.
class Jingi {
public:
    static constexpr std::string_view FILE_NAME = "jingis.json";

    // Jewels for a discovery, and crystals for dismantling, while that many treasures are owned.
    static double getDiscoveryCost(int ownedCount);
    static double getSalvageCost(int ownedCount);

    bool isLocked() const { return level == 0; }
    bool isMaxLevel() const { return level == levelMax; }
    bool canLevelUp() const { return !isMaxLevel(); }
    // Nothing at the highest level.
    std::optional<double> getLevelUpCost() const;
    // Every jewel that was paid for it.
    double getJewelsFromSalvage() const;

    // Nothing beyond the highest level.
    std::optional<double> getDamageBonusByLevel(int atLevel) const;
    std::optional<double> getEffectValueByLevel(int atLevel) const;
    double getDamageBonus() const { return getDamageBonusByLevel(level).value(); }
    double getEffectValue() const { return getEffectValueByLevel(level).value(); }
    // The number that fills `description`: an added amount as it is, a factor with its 1.
    double getShownEffectValue(int atLevel) const;

    void unlock() { level = 1; }
    void levelUp() { ++level; }
    void salvage() { level = 0; }
    void saveUnlockCost(double jewels) { unlockCost = jewels; }

    void describe(RecordFields& fields);

    std::string name;
    std::string description;
    int level = 0;
    int levelMax = 1;
    double initialDamageBonus = 0;
    double defaultInitialDamageBonus = 0;
    double levelUpBonus = 0;
    JingiEffect effect;
    std::optional<double> unlockCost;
    UnknownFields unknown;
};

} // namespace morvane
