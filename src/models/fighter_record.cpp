/*
 * Maps the hero's record to named fields in the save file, and effect keys to the numbers that
 * skills raise. One table pairs each key with its member and serves both jobs, so a skill and the
 * file cannot disagree on a field. The full record describes the run first and then adds what
 * outlasts a rebirth.
 */
#include "models/fighter_record.hpp"

#include "models/login_bonus.hpp"
#include "models/record_fields.hpp"

namespace morvane {

namespace {

// The fields that skills raise. They are saved under the keys by which the skills name them.
constexpr std::pair<EffectKey, double FighterRun::*> SkillFields[] = {
    {EffectKey::MpMax, &FighterRun::mpMax},
    {EffectKey::MpRecoverAmount, &FighterRun::mpRecoverAmount},
    {EffectKey::DamageMagnification, &FighterRun::damageMagnification},
    {EffectKey::CriticalRate, &FighterRun::criticalRate},
    {EffectKey::CriticalDamageMagnification, &FighterRun::criticalDamageMagnification},
    {EffectKey::ZakoLightMagnification, &FighterRun::zakoLightMagnification},
    {EffectKey::BossLightMagnification, &FighterRun::bossLightMagnification},
    {EffectKey::TenTimesLightRate, &FighterRun::tenTimesLightRate},
    {EffectKey::OfflineLightMagnification, &FighterRun::offlineLightMagnification},
};

} // namespace

// The pointers lead into this object, so a write through them changes the run directly, and they
// must not outlive it.
std::vector<double*> FighterRun::findFields(EffectKey key) {
    // This key names two fields, so it has no row in the table and is answered before the search.
    // Raising it changes both light factors.
    if (key == EffectKey::AllLightMagnification)
        return {&zakoLightMagnification, &bossLightMagnification};
    for (const auto& [fieldKey, member] : SkillFields) {
        if (fieldKey == key)
            return {&(this->*member)};
    }
    // A key without a field gives an empty list, so a caller that loops over the result does
    // nothing.
    return {};
}

void FighterRun::describe(RecordFields& fields) {
    fields.optional("name", name);
    fields.optional("level", level);
    fields.optional("lights", lights);
    fields.optional("mp", mp);
    // The names in the file come from nameOf, so changing the text of one of these keys also
    // changes the save format. A new row in the table is saved without further code here.
    for (const auto& [key, member] : SkillFields)
        fields.optional(nameOf(key), this->*member);
    // No row of the table covers the two technique multipliers, so they are named by hand.
    fields.optional("killerTechMagnification", killerTechMagnification);
    fields.optional("lightsPerSlashMagnification", lightsPerSlashMagnification);
    fields.optional("damage", damage);
    fields.optional("ocho", ocho);
}

void FighterRecord::describe(RecordFields& fields) {
    // The qualified name is needed: this class hides the base method, and a plain call would come
    // back here without end.
    FighterRun::describe(fields);
    fields.optional("crystals", crystals);
    fields.optional("jewels", jewels);
    fields.optional("jingiProps", jingiProps);
    fields.optional("equipments", equipments);
    // This has to follow the line that fills the map. Each piece must sit under its own part as
    // key; with nothing worn there is nothing to check.
    for (const auto& [part, equipment] : equipments)
        fields.check(part == equipment.part, "wears a piece in the wrong slot");
    fields.optional("ownedEquipments", ownedEquipments);
    fields.optional("openIkusabaIds", openIkusabaIds);

    // These counts and totals belong to the record, not to the run, so they go on growing across
    // rebirths.
    fields.optional("tenseiCount", tenseiCount);
    fields.optional("phoenixAdCount", phoenixAdCount);
    fields.optional("tapCount", tapCount);
    fields.optional("killerTechCount", killerTechCount);
    fields.optional("bonusCount", bonusCount);
    fields.optional("watchedAdCount", watchedAdCount);
    fields.optional("totalKillZako", totalKillZako);
    fields.optional("totalKillBoss", totalKillBoss);
    fields.optional("totalClearIkusaba", totalClearIkusaba);
    fields.optional("totalLights", totalLights);
    fields.optional("totalCrystals", totalCrystals);

    fields.optional("lastLightRewardVideoTime", lastLightRewardVideoTime);
    fields.optional("lastCrystalRewardVideoTime", lastCrystalRewardVideoTime);
    fields.optional("lastMpRecoverRewardVideoTime", lastMpRecoverRewardVideoTime);
    // The only field here given bounds: from 0 to the length of the login bonus cycle.
    fields.optional("loginBonusCollectNum", loginBonusCollectNum, {0, LoginBonus::CycleDays});
    fields.optional("lastLoginBonusCollectDate", lastLoginBonusCollectDate);
    fields.optional("lightInterval", lightInterval);
    // Comes last, after every known field has been named.
    fields.keepUnknown(unknown);
}

} // namespace morvane
