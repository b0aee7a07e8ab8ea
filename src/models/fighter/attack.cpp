/*
 * Works out and deals the damage of taps, lets the unlocked generals strike on a timer, and
 * reports the damage per second. A tap reaches `handleEnemyDefeated` through `damageCurrentEnemy`,
 * while `strikeWith` calls it directly. Tap damage gathers in the fighter's `damage` until
 * `reportDps` sends and clears it; the generals' part of the report is calculated instead.
 */
#include "models/fighter/attack.hpp"

#include "config/config.hpp"
#include "libraries/format.hpp"
#include "libraries/print.hpp"
#include "models/fighter.hpp"
#include "platform/core/random.hpp"

#include <cmath>

namespace morvane {

namespace {

// A second of auto-attack has this many steps; a general strikes in the one that matches its id.
constexpr int AttackSteps = 10;
// Must stay at 1000 / `AttackSteps` for a round to last one second: 10 steps of 100 ms.
constexpr Milliseconds AttackStep = 100;
constexpr Milliseconds ReportInterval = 1000;

} // namespace

double FighterAttack::calcSlashDamage(bool isCritical, std::optional<int> atLevel) const {
    double damage = 1;
    const auto multiply = [&](std::string_view label, double factor) {
        if constexpr (PrintDamageInfo)
            fighter_.services.print.fields({label, plainNumber(factor)});
        damage *= factor;
    };
    // The base grows faster than the level: level 10 gives about 20, level 100 about 398.
    multiply("基礎値", std::pow(atLevel.value_or(fighter_.level), 1.3));
    multiply("倍率係数", fighter_.damageMagnification);
    if (isCritical) {
        multiply("クリティカル", fighter_.criticalDamageMagnification);
        multiply("装備クリティカル倍率", fighter_.getWornFactor(EquipmentKey::CriticalDamage));
    }
    multiply("必殺技", fighter_.killerTechMagnification);
    if (fighter_.findItemById(ItemId::MulDamage).isUsed())
        damage *= 2;
    multiply("神器ボーナス", 1 + fighter_.sumJingiDamageBonus());
    multiply("ダメージブースト", calcDamageBoost(fighter_.level));
    multiply("神器ダメージボーナス", fighter_.jingiProps.damage);
    multiply("神器全ダメージボーナス", fighter_.jingiProps.allDamage);
    multiply("装備(剣)倍率", fighter_.getWornFactor(EquipmentKey::AllDamage));
    multiply("装備(精霊)倍率", fighter_.getWornFactor(EquipmentKey::FighterDamage));
    return damage;
}

void FighterAttack::slash() {
    const Fighter::Change change(fighter_);
    const Motion motion = drawSlashMotion();
    const bool isCritical = rollCritical();
    const double damage = calcSlashDamage(isCritical);
    if constexpr (PrintDamageInfo)
        fighter_.services.print("DEBUG: damage: " + formatNumber(damage));

    fighter_.damageCurrentEnemy(damage, motion, isCritical);
    if (const double share = fighter_.lightsPerSlashMagnification; share != 0)
        fighter_.findLights(LightSource::KillerTech, fighter_.stage->enemy->lights * share);
    // Counted in full, even when the enemy had already fallen and `damageCurrentEnemy` did
    // nothing.
    addDps(damage);
    fighter_.updateAchievement(AchievementId::TapCount, ++fighter_.tapCount);
    fighter_.dispatchEvent(FighterSlash{motion, damage, fighter_.stage->enemy->maxHp});
}

void FighterAttack::startBushosAutoAttack() {
    if (autoAttackTimer_.isActive())
        return;
    // The step lives in the callback, so an auto-attack that is stopped and started again begins
    // at step 0.
    autoAttackTimer_ = fighter_.services.clock.every(AttackStep, [this, step = 0]() mutable {
        for (Busho& busho : fighter_.bushos) {
            // Generals with ids 3 and 13 both strike in step 3.
            if (!busho.isLocked() && busho.id % AttackSteps == step)
                strikeWith(busho);
        }
        step = (step + 1) % AttackSteps;
    });
}

void FighterAttack::addDps(double damage) {
    fighter_.damage += damage;
}

void FighterAttack::startCalculateDps() {
    if (!dpsListener_.isActive())
        dpsListener_ = fighter_.services.clock.everyFrame([this](Milliseconds) { reportDps(); });
}

Motion FighterAttack::drawSlashMotion() const {
    constexpr std::array Motions{Motion::Left, Motion::Right, Motion::UpperLeft, Motion::UpperRight};
    return fighter_.services.random.pick(Motions);
}

void FighterAttack::strikeWith(Busho& busho) {
    // A fallen enemy can still be in place, for instance when another general has just cleared an
    // ikusaba. Striking it again would pay for its fall twice.
    if (fighter_.stage->enemy->isDefeated())
        return;
    busho.attack(*fighter_.stage, fighter_.getDamageMagnificationForBusho(busho),
                 fighter_.countOwnedJingis());
    if (fighter_.stage->enemy->isDefeated())
        fighter_.handleEnemyDefeated();
}

bool FighterAttack::rollCritical() const {
    const double percent = fighter_.criticalRate + fighter_.jingiProps.criticalRate +
                           fighter_.getWornAmount(EquipmentKey::CriticalRate);
    if constexpr (PrintDamageInfo)
        fighter_.services.print("クリティカル発生率(%)  " + plainNumber(percent));
    // The draw counts hundredths of a percent: a rate of 2.5 is met by draws up to 250, a rate of
    // 0 by none.
    return fighter_.services.random.between(1, 10'000) / 100.0 <= percent;
}

void FighterAttack::reportDps() {
    const Milliseconds now = std::floor(fighter_.services.clock.now());
    // Exactly 1000 ms is not enough; the report goes out in the first frame after that.
    if (now - prevTime_ <= ReportInterval)
        return;
    prevTime_ = now;
    const double bushoDamage = fighter_.calcTotalBushoDps();
    // With 300 gathered from taps and 50 calculated for the generals, the total sent is 350.
    fighter_.dispatchEvent(FighterDpsUpdated{calcSlashDamage(), bushoDamage, fighter_.damage + bushoDamage});
    fighter_.damage = 0;
}

} // namespace morvane
