/*
 * Reads and writes the effects of skills and treasures, and checks on reading that the key exists
 * for the target. Each `describe` goes through the target first, then the change, then the check,
 * because the later steps depend on what the earlier ones read. The two kinds differ in where they
 * keep the dynasty: a skill folds it into the text of the target, a treasure has a field of its
 * own.
 */
#include "models/effect.hpp"

#include "models/fighter_record.hpp"
#include "models/record_fields.hpp"

namespace morvane {

namespace {

// A skill names its generals in the target itself: this, a separator, then a dynasty or `EveryOcho`.
constexpr std::string_view BushoTarget = "busho";
constexpr std::string_view EveryOcho = "all";

void describeChange(RecordFields& fields, EffectRecord& effect) {
    // Comes before the value, whose lower bound depends on this key.
    fields.required("targetKey", effect.targetKey);
    fields.required("operation", effect.operation);
    // A treasure may lower an MP cost; every other change is a gain.
    fields.required("value", effect.value,
                    {.least = effect.targetKey == EffectKey::CostMp ? -LargestAmount : 0});
}

std::string nameOchos(std::optional<Ocho> ocho) {
    return std::string(ocho ? nameOf(*ocho) : EveryOcho);
}

std::optional<Ocho> parseOchos(const RecordFields& fields, std::string_view name) {
    return name == EveryOcho ? std::nullopt : std::optional(fields.parse<Ocho>(name));
}

bool canApply(const SkillEffect& effect) {
    using enum EffectKey;
    switch (effect.target) {
    case EffectTarget::Fighter:
        // A default-made object is enough here and below, as only the presence of the key counts,
        // not its number.
        return !FighterRun().findFields(effect.targetKey).empty();
    case EffectTarget::Self:
    case EffectTarget::AllCharacter:
    case EffectTarget::Busho:
        return effect.targetKey == DamageMagnification;
    case EffectTarget::BonusCreator:
        return effect.targetKey == AppearRate || effect.targetKey == LightMagnification;
    default:
        return false;
    }
}

bool canApply(const JingiEffect& effect) {
    const EffectKey key = effect.targetKey;
    switch (effect.target) {
    case EffectTarget::Fighter:
        return FighterJingiProps().find(key) != nullptr;
    case EffectTarget::Busho:
        return BushoJingiProps().find(key) != nullptr;
    case EffectTarget::AllCharacter:
        // The effect goes to both sides, so both must know the key.
        return FighterJingiProps().find(key) && BushoJingiProps().find(key);
    case EffectTarget::KillerTech:
        // Without an `id` there is no telling which technique is meant.
        return effect.id && KillerTechJingiProps().find(key);
    case EffectTarget::Jingi:
        return key == EffectKey::InitialDamageBonus;
    default:
        return false;
    }
}

template <class Effect>
void checkKey(const RecordFields& fields, const Effect& effect) {
    if (fields.isReading() && !canApply(effect)) {
        fields.check(false, "存在しないキーです: " + std::string(nameOf(effect.target)) + "." +
                                std::string(nameOf(effect.targetKey)));
    }
}

} // namespace

void SkillEffect::describe(RecordFields& fields) {
    fields.required("name", name);

    std::string text(nameOf(target));
    if (target == EffectTarget::Busho)
        text += "_" + nameOchos(ocho);
    fields.required("target", text);
    // `busho_all` leaves `ocho` empty, and any other name after the separator is parsed as a
    // dynasty. A plain `busho` is no longer than the prefix, so it goes to the other branch and is
    // parsed like the remaining targets.
    if (text.starts_with(BushoTarget) && text.size() > BushoTarget.size()) {
        target = EffectTarget::Busho;
        ocho = parseOchos(fields, text.substr(BushoTarget.size() + 1));
    } else {
        target = fields.parse<EffectTarget>(text);
    }

    describeChange(fields, *this);
    checkKey(fields, *this);
}

void JingiEffect::describe(RecordFields& fields) {
    fields.optional("name", name);
    fields.required("target", target);
    fields.optional("id", id, {1, static_cast<double>(KillerTechId::Iyashi)});
    if (target == EffectTarget::Busho) {
        std::string text = nameOchos(ocho);
        fields.required("ocho", text);
        ocho = parseOchos(fields, text);
    }
    describeChange(fields, *this);
    checkKey(fields, *this);
}

} // namespace morvane
