/*
 * Finds generals, totals their damage, and sells their levels and skills for lights. Both
 * purchases check first, then pay through `useLights`, and change the general only if that
 * succeeds. `applyEffect` then writes a bought skill into the fields it targets, which later
 * damage calculations read.
 */
#include "models/fighter/bushos.hpp"

#include "models/fighter.hpp"

namespace morvane {

// The pointers lead into `bushos` and are good only while the generals stay there.
std::vector<Busho*> FighterBushos::getUnlockedBushos() {
    std::vector<Busho*> unlocked;
    for (Busho& busho : bushos) {
        if (!busho.isLocked())
            unlocked.push_back(&busho);
    }
    return unlocked;
}

const Busho* FighterBushos::findBushoByName(std::string_view name) const {
    const auto found = std::ranges::find(bushos, name, &Busho::name);
    return found == bushos.end() ? nullptr : &*found;
}

std::optional<int> FighterBushos::getIdFromBushoName(std::string_view name) const {
    const Busho* busho = findBushoByName(name);
    return busho ? std::optional(busho->id) : std::nullopt;
}

// True from the first unlocked general on; an empty list gives false, as `all_of` holds for it.
bool FighterBushos::isUnlockedBusho() const {
    return !std::ranges::all_of(bushos, &Busho::isLocked);
}

bool FighterBushos::unlockableBushoExists() const {
    return std::ranges::any_of(bushos, [this](const Busho& busho) {
        return busho.isLocked() && busho.canUnlock(fighter_.ocho) && busho.unlockCost <= fighter_.lights;
    });
}

double FighterBushos::getDamageMagnificationForBusho(const Busho& busho) const {
    // Both keys belong to swords, so at most one of them is worn.
    const double sword = fighter_.getWornFactor(EquipmentKey::AllDamage) *
                         fighter_.getWornFactor(EquipmentKey::AllBushoDamage);
    const Equipment* helmet = fighter_.findWorn(EquipmentKey::BushoDamage);
    // The helmet helps only generals of its own ocho. With a sword factor of 2 and a helmet value
    // of 1.5, they get 3 and the others 2.
    return helmet && helmet->ocho == busho.ocho ? sword * helmet->getValue() : sword;
}

double FighterBushos::calcTotalBushoDps() const {
    const int jingiCount = fighter_.countOwnedJingis();
    double dps = 0;
    for (const Busho& busho : bushos) {
        if (!busho.isLocked())
            dps += busho.calcDamage(getDamageMagnificationForBusho(busho), jingiCount);
    }
    return dps;
}

void FighterBushos::levelUpBusho(Busho& busho, int times) {
    // `useLights` must come last, as it takes the payment: a general who cannot be unlocked must
    // cost nothing. The price covers all `times` levels at once, so they are bought together or
    // not at all.
    if (!busho.canUnlock(fighter_.ocho) || !fighter_.useLights(busho.getLevelUpCostFrom(times, busho.level)))
        return;
    // Asked before `levelUp`, because afterwards a newly bought general no longer counts as
    // locked.
    const bool isUnlocking = busho.isLocked();
    busho.levelUp(times);
    fighter_.bonusCreator.isUnlockedBusho = true;

    double levels = 0;
    for (const Busho& each : bushos)
        levels += each.level;
    fighter_.updateAchievement(AchievementId::UnlockedBushos,
                               static_cast<double>(getUnlockedBushos().size()));
    fighter_.updateAchievement(AchievementId::TotalBushoLevels, levels);
    fighter_.updateAchievement(AchievementId::TotalBushoDps, calcTotalBushoDps());
    // A first unlock is kept at once, with the achievements that count it.
    if (isUnlocking)
        fighter_.save();
}

void FighterBushos::unlockBushoSkill(Busho& busho) {
    // Null when there is no skill to unlock, which ends the purchase before anything is paid.
    const Skill* skill = busho.getUnlockableSkill();
    if (!skill || !fighter_.useLights(skill->unlockCost))
        return;
    busho.unlockSkill(*skill);
    applyEffect(busho, skill->effect);
    if (skill->effect.target == EffectTarget::Self || skill->effect.target == EffectTarget::Busho)
        fighter_.updateAchievement(AchievementId::TotalBushoDps, calcTotalBushoDps());
}

// Reading the record has made sure that the key suits the target.
void FighterBushos::applyEffect(Busho& owner, const SkillEffect& effect) {
    const EffectTarget target = effect.target;
    if (target == EffectTarget::Self)
        effect.applyTo(owner.damageMagnification);
    if (target == EffectTarget::BonusCreator) {
        BonusCreator& pigeon = fighter_.bonusCreator;
        // Any key other than `AppearRate` lands on the light magnification, so this relies on the
        // check made when the record was read.
        effect.applyTo(effect.targetKey == EffectKey::AppearRate ? pigeon.appearRate
                                                                 : pigeon.lightMagnification);
    }
    // `AllCharacter` passes through this block and the next one, so the two must not be joined by
    // an `else`.
    if (target == EffectTarget::Fighter || target == EffectTarget::AllCharacter) {
        for (double* field : fighter_.findFields(effect.targetKey))
            effect.applyTo(*field);
    }
    if (target == EffectTarget::Busho || target == EffectTarget::AllCharacter) {
        for (Busho& busho : bushos) {
            // The effect may be limited by ocho, so each general is asked for separately.
            if (effect.reaches(busho.ocho))
                effect.applyTo(busho.damageMagnification);
        }
    }
}

} // namespace morvane
