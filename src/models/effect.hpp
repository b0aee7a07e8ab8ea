/*
 * Defines the effect that a skill or a treasure has on one number: whom it reaches, which number
 * it is, and whether the value is added or multiplied in. Neither `reaches` nor `applyTo` looks at
 * `target` or `targetKey`, so the caller must have picked the right field first.
 */
#pragma once

#include "models/ocho.hpp"

#include <string>

namespace morvane {

class RecordFields;

// Counts from 1. `JingiEffect::describe` accepts ids from 1 to `Iyashi`, so a technique added
// after it has to move that bound.
enum class KillerTechId { Chikara = 1, Moukou, Tomi, Gourei, Iyashi };

enum class Operation { Add, Mul };
template <>
inline constexpr auto EnumNames<Operation> = std::array{"add", "mul"};

enum class EffectTarget { Fighter, Self, AllCharacter, BonusCreator, Busho, KillerTech, Jingi };
template <>
inline constexpr auto EnumNames<EffectTarget> =
    std::array{"fighter", "self", "allCharacter", "bonus_creator", "busho", "killerTech", "jingi"};

// clang-format off
enum class EffectKey {
    MpMax, MpRecoverAmount, CriticalRate, CriticalDamageMagnification, DamageMagnification,
    ZakoLightMagnification, BossLightMagnification, AllLightMagnification, OfflineLightMagnification,
    TenTimesLightRate, AppearRate, LightMagnification, JewelRate, AllLights, ZakoLights, BossLights, Damage,
    AllDamage, JingiBonus, Dps, EffectDuration, CostMp, Value, InitialDamageBonus
};
// Pairs with the enumerators by position, so a key added or moved above has to be added or moved
// here as well.
template <>
inline constexpr auto EnumNames<EffectKey> = std::array{
    "mpMax", "mpRecoverAmount", "criticalRate", "criticalDamageMagnification", "damageMagnification",
    "zakoLightMagnification", "bossLightMagnification", "allLightMagnification", "offlineLightMagnification",
    "tenTimesLightRate", "appearRate", "lightMagnification", "jewelRate", "allLights", "zakoLights", "bossLights",
    "damage", "allDamage", "jingiBonus", "dps", "effectDuration", "costMp", "value", "initialDamageBonus"};
// clang-format on

// What a general's skill or a sacred treasure changes: one number of its target.
struct EffectRecord {
    std::string name;
    EffectTarget target = EffectTarget::Fighter;
    EffectKey targetKey = EffectKey::Damage;
    Operation operation = Operation::Add;
    double value = 0;
    std::optional<Ocho> ocho; // narrows the target `Busho` to one dynasty

    bool reaches(Ocho dynasty) const { return !ocho || *ocho == dynasty; }
    // A value of 0.5 turns a field of 2 into 2.5 with `Add` and into 1 with `Mul`; the default,
    // `Add` with 0, changes nothing.
    void applyTo(double& field) const { field = operation == Operation::Add ? field + value : field * value; }
};

struct SkillEffect : EffectRecord {
    void describe(RecordFields& fields);
};

struct JingiEffect : EffectRecord {
    std::optional<KillerTechId> id; // which technique the target `KillerTech` is

    void describe(RecordFields& fields);
};

} // namespace morvane
