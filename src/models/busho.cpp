/*
 * Holds the rules of a general: what its levels and skills cost, how hard it strikes, and which
 * events follow from a change. Nearly everything hangs on `level`, where 0 means locked, and on
 * `unlockCost`, which scales prices and damage alike. The constructor derives the skill prices
 * from the loaded record. Paying is left to the caller: the methods that raise a level or unlock a
 * skill neither check nor take lights.
 */
#include "models/busho.hpp"

#include "models/record_fields.hpp"
#include "models/stage.hpp"

namespace morvane {

namespace {

constexpr double PriceGrowth = 1.082;
// Written out: `PriceGrowth - 1` is a different double, and prices would round differently.
constexpr double PriceGrowthRate = 0.082;
constexpr double SkillPriceInLevels = 10;

// Each owned treasure multiplies every general's damage by this, up to the limit.
constexpr double JingiFactor = 1.8;
// 1.8 to the power of 35 is about 860.08 million, so the limit takes hold from 35 treasures on.
constexpr double JingiFactorLimit = 860'000'000;

} // namespace

void Skill::describe(RecordFields& fields) {
    fields.required("unlockLevel", unlockLevel);
    fields.optional("isLocked", isLocked);
    fields.required("effect", effect);
    fields.optional("unlockCost", unlockCost);
}

void BushoRecord::describe(RecordFields& fields) {
    fields.required("id", id);
    fields.required("name", name);
    fields.required("ocho", ocho);
    fields.optional("limited", limited);
    fields.required("level", level);
    // Every price and the damage are multiples of this, so zero would make all levels free and all
    // strikes harmless.
    fields.required("unlockCost", unlockCost, {.least = 1});
    fields.required("unlockOrder", unlockOrder);
    fields.optional("damageMagnification", damageMagnification);
    fields.optional("isCollected", isCollected);
    fields.optional("appear", appear);
    fields.optional("introduction", introduction);
    fields.optional("tojo", tojo);
    fields.required("skills", skills);
    fields.optional("jingiProps", jingiProps);
    fields.optional("magnificationByKillerTech", magnificationByKillerTech);

    // Part of the file, but they follow from the rest: what is read of them is dropped.
    double damageBoost = calcDamageBoost(level);
    BushoJingiProps defaultJingiProps;
    fields.optional("damageBoost", damageBoost);
    fields.optional("defaultJingiProps", defaultJingiProps);
    fields.keepUnknown(unknown);
}

Busho::Busho(BushoRecord record) : BushoRecord(std::move(record)) {
    // The save at an unlock comes just before the general is marked.
    isCollected = isCollected || !isLocked();
    // A skill costs ten times the single level at its `unlockLevel`: with `unlockCost` 100 and
    // `unlockLevel` 10, that level is 220 and the skill 2200. A price read from the file is
    // overwritten.
    for (Skill& skill : skills)
        skill.unlockCost = SkillPriceInLevels * calcPrice(1, skill.unlockLevel);
}

std::string Busho::getDisplayName(std::string_view name) {
    if (name.find("孫尚香") != std::string_view::npos)
        return "孫尚香";
    if (name.find("許褚") != std::string_view::npos)
        return "許チョ";
    return std::string(name);
}

double Busho::getLevelUpCostFrom(int times, int fromLevel) const {
    return isLocked() ? unlockCost : calcPrice(times, fromLevel);
}

LevelUpQuote Busho::getMaxLevelUpTimesAndCost(int times, double budget) const {
    return quoteLevels(times, budget, [this](int count) { return getLevelUpCostFrom(count, level); });
}

double Busho::calcDamage(double magnification, int jingiCount, std::optional<int> atLevel) const {
    // Later generals give less damage for their price.
    const int order = std::min(unlockOrder, 34);
    // The cap at 34 keeps the base of the power positive, as 1 - 0.023 * 44 is already below zero.
    // With `unlockCost` 1000, order 1 and level 5 this is 100 * 0.977 * 5 = 488.5, which `own`
    // rounds up to 489 when its other factors are 1.
    const double base = unlockCost / 10 * std::pow(1 - 0.023 * order, order) * atLevel.value_or(level);
    const double own = std::ceil(base * damageMagnification * jingiProps.dps * jingiProps.allDamage *
                                 magnificationByKillerTech * calcDamageBoost(level));
    return own * magnification * std::min(JingiFactorLimit, std::pow(JingiFactor, jingiCount));
}

const Skill* Busho::getUnlockableSkill() const {
    const auto found = std::ranges::find_if(
        skills, [this](const Skill& skill) { return skill.isLocked && skill.unlockLevel <= level; });
    return found == skills.end() ? nullptr : &*found;
}

std::vector<const Skill*> Busho::getUnlockedSkills() const {
    std::vector<const Skill*> bought;
    for (const Skill& skill : skills) {
        if (!skill.isLocked)
            bought.push_back(&skill);
    }
    return bought;
}

void Busho::levelUp(int times) {
    // Read before `level` changes, since `isLocked` looks at nothing else.
    const bool isUnlocking = isLocked();
    level = isUnlocking ? 1 : level + times;
    if (isUnlocking) {
        isCollected = true;
        dispatchEvent(BushoIsUnlocked{*this});
    }
    dispatchEvent(BushoLevelUp{*this, level, getLevelUpCostFrom(times, level), isUnlocking});
}

void Busho::unlockSkill(const Skill& skill) {
    // Skills are bought in list order, one at a time. The match also proves that `skill` lies
    // inside `skills`, which the pointer subtraction below needs.
    if (&skill != getUnlockableSkill())
        return;
    skills[static_cast<std::size_t>(&skill - skills.data())].isLocked = false;
    dispatchEvent(BushoUnlockSkill{skill, id});
}

void Busho::attack(BattleStage& stage, double magnification, int jingiCount) {
    stage.damageToCurrentEnemy(calcDamage(magnification, jingiCount), Motion::Random, false);
    dispatchEvent(BushoAttack{*this});
}

void Busho::reset() {
    // `isCollected`, `jingiProps` and `magnificationByKillerTech` stay as they are;
    // `Fighter::tensei` sets the last one back itself.
    level = 0;
    damageMagnification = 1;
    for (Skill& skill : skills)
        skill.isLocked = true;
    dispatchEvent(BushoIsReset{*this});
}

double Busho::calcPrice(int times, int fromLevel) const {
    // The closed form of a geometric series, rounded up once for the whole sum. With `unlockCost`
    // 100, two levels from level 1 cost 108.2 + 117.07 = 225.27, so 226, where rounding each level
    // would give 227.
    return std::ceil(unlockCost * std::pow(PriceGrowth, fromLevel) * (std::pow(PriceGrowth, times) - 1) /
                     PriceGrowthRate);
}

} // namespace morvane
