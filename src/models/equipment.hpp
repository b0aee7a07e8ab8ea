#pragma once

#include "models/effect.hpp"

namespace morvane {

enum class EquipmentPart { Sword, Head, Body, Aura, Fairy };
template <>
inline constexpr auto EnumNames<EquipmentPart> = std::array{"sword", "head", "body", "aura", "fairy"};

// In the order of the catalogue.
// clang-format off
enum class EquipmentKey {
    AllDamage, CriticalDamage, AllBushoDamage, BushoDamage, AllLight,
    TenTimesLightRate, CriticalRate, MpMax, FighterDamage, MpRecoverAmount
};
template <>
inline constexpr auto EnumNames<EquipmentKey> = std::array{
    "allDamage", "criticalDamage", "allBushoDamage", "bushoDamage", "allLight",
    "tenTimesLightRate", "criticalRate", "mpMax", "fighterDamage", "mpRecoverAmount"};
// clang-format on

enum class Rarity { Common, Rare, Legendary };
template <>
inline constexpr auto EnumNames<Rarity> = std::array{"common", "rare", "legendary"};

// One piece of equipment. It never changes, so it is passed around by value; its `id` is its identity.
struct Equipment {
    static constexpr double PRICE = 100;

    int id = 0;
    EquipmentPart part = EquipmentPart::Sword;
    EquipmentKey key = EquipmentKey::AllDamage;
    Operation operation = Operation::Mul;
    Rarity rarity = Rarity::Common;
    int level = 1;
    double value = 0;
    std::optional<Ocho> ocho; // head pieces only
    std::string name;

    static Equipment getRandomly(int stageId, Random& random);
    static Equipment getFromCatalog(EquipmentKey key, Rarity rarity, int level, int id, Random& random);
    static EquipmentPart partOf(EquipmentKey key);
    // Whether the boss of this stage drops a piece.
    static bool canBeFound(int stageId, double bestStageId);

    double getValue() const { return 1 + level * value; }
    int getSellPrice() const { return static_cast<int>(rarity) + 1; }

    void describe(RecordFields& fields);
    bool operator==(const Equipment&) const = default;
};

} // namespace morvane
