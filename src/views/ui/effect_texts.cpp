/*
 * Words the effects of equipment and treasures for the player. An equipment text joins an optional
 * prefix, a translated label chosen by key and, in describeEffect, a sign and the value.
 */
#include "views/ui/effect_texts.hpp"

#include "libraries/format.hpp"
#include "models/equipment.hpp"
#include "models/jingi.hpp"
#include "models/translation.hpp"

namespace morvane {

namespace {

struct EffectLabel {
    const char* plain;
    // An entry with one string uses it for both texts; a second is given only where the amount
    // needs its unit named.
    const char* withUnit = plain;
};

// In the order of `EquipmentKey`.
constexpr std::array<EffectLabel, EnumNames<EquipmentKey>.size()> EffectLabels{{
    {"全てのダメージアップ"},
    {"クリティカルダメージアップ"},
    {"武将のダメージアップ"},
    {"の武将ダメージアップ"},
    {"光取得量アップ"},
    {"光10倍獲得率アップ", "光10倍獲得率(%)アップ"},
    {"クリティカル発生率アップ", "クリティカル発生率(%)アップ"},
    {"MP上限アップ"},
    {"タップダメージアップ"},
    {"MP回復量アップ"},
}};

// The key is the index, so a new EquipmentKey needs its entry at the same position; a missing last
// entry would be filled with null strings.
const EffectLabel& labelOf(const Equipment& equipment) {
    return EffectLabels[static_cast<std::size_t>(equipment.key)];
}

std::string prefixOf(const Translation& translation, const Equipment& equipment) {
    return equipment.ocho ? translation.get(getDisplayName(*equipment.ocho)) : "";
}

} // namespace

std::string nameEffect(const Translation& translation, const Equipment& equipment) {
    return prefixOf(translation, equipment) + translation.get(labelOf(equipment).plain);
}

std::string describeEffect(const Translation& translation, const Equipment& equipment) {
    // Every operation other than Add is shown as a multiplication.
    return prefixOf(translation, equipment) + translation.get(labelOf(equipment).withUnit) +
           (equipment.operation == Operation::Add ? "+" : "×") + plainNumber(equipment.getValue());
}

std::string describeEffect(const Translation& translation, const Jingi& jingi, int level) {
    return formatText(translation.get(jingi.description), jingi.getShownEffectValue(level));
}

std::string formatJingiPower(double damageBonus) {
    // The bonus is a fraction, so 1.25 is passed on as 125.
    return formatNumber(damageBonus * 100) + "%";
}

} // namespace morvane
