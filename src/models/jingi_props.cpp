/*
 * Maps effect keys to the members of the three bonus records, with one table for each record. Both
 * lookup and saving walk the same table, so a key can be found exactly when it is also saved. The
 * two templates below do the work, and the public methods only choose the table.
 */
#include "models/jingi_props.hpp"

#include "models/record_fields.hpp"

namespace morvane {

namespace {

// The fields of these records are saved under the keys by which effects name them.
template <class Props>
struct Field {
    // Serves twice: find() compares it, and its name becomes the key in the file.
    EffectKey key;
    // A pointer to member, so one constant table works for every instance of the record.
    double Props::*member;
    NumberRange range = {};
};

// A new member needs a row here, or effects can't reach it and it isn't saved.
constexpr Field<FighterJingiProps> FighterFields[] = {
    {EffectKey::JewelRate, &FighterJingiProps::jewelRate},
    {EffectKey::AllLights, &FighterJingiProps::allLights},
    {EffectKey::ZakoLights, &FighterJingiProps::zakoLights},
    {EffectKey::BossLights, &FighterJingiProps::bossLights},
    {EffectKey::Damage, &FighterJingiProps::damage},
    {EffectKey::AllDamage, &FighterJingiProps::allDamage},
    {EffectKey::CriticalRate, &FighterJingiProps::criticalRate},
    {EffectKey::JingiBonus, &FighterJingiProps::jingiBonus},
    {EffectKey::TenTimesLightRate, &FighterJingiProps::tenTimesLightRate},
};

constexpr Field<BushoJingiProps> BushoFields[] = {
    {EffectKey::Dps, &BushoJingiProps::dps},
    {EffectKey::AllDamage, &BushoJingiProps::allDamage},
};

// Only costMp may go far below zero: it is added to a technique's price, and a negative amount
// makes the technique cheaper.
constexpr Field<KillerTechJingiProps> KillerTechFields[] = {
    {EffectKey::EffectDuration, &KillerTechJingiProps::effectDuration},
    {EffectKey::CostMp, &KillerTechJingiProps::costMp, {.least = -LargestAmount}},
    {EffectKey::Value, &KillerTechJingiProps::value},
};

// Gives a pointer into the record itself, so the caller can change the field through it. It must
// not outlive the record. A key without a row gives null, as Dps does for the hero.
double* findIn(auto& props, const auto& table, EffectKey key) {
    for (const auto& field : table) {
        if (field.key == key)
            return &(props.*field.member);
    }
    return nullptr;
}

// Each field is optional, so a file may leave out any of them.
void describeAll(auto& props, const auto& table, RecordFields& fields) {
    for (const auto& field : table)
        fields.optional(nameOf(field.key), props.*field.member, field.range);
}

} // namespace

double* FighterJingiProps::find(EffectKey key) {
    return findIn(*this, FighterFields, key);
}

void FighterJingiProps::describe(RecordFields& fields) {
    describeAll(*this, FighterFields, fields);
}

double* BushoJingiProps::find(EffectKey key) {
    return findIn(*this, BushoFields, key);
}

void BushoJingiProps::describe(RecordFields& fields) {
    describeAll(*this, BushoFields, fields);
}

double* KillerTechJingiProps::find(EffectKey key) {
    return findIn(*this, KillerTechFields, key);
}

void KillerTechJingiProps::describe(RecordFields& fields) {
    describeAll(*this, KillerTechFields, fields);
}

} // namespace morvane
