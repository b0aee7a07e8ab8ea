/*
 * Applies hits to the current enemy and carries out what follows its fall: lights first, then the
 * next enemy, a cleared ikusaba or a cleared stage. `handleEnemyDefeated` must run once for each
 * fall, as every call pays and counts again. Clearing a stage leads to `goToNextStage`, which puts
 * in a new stage, announces it and only then brings its first enemy.
 */
#include "models/fighter/campaign.hpp"

#include "models/amounts.hpp"
#include "models/fighter.hpp"
#include "platform/core/random.hpp"

namespace morvane {

namespace {

LightSource lightSourceOf(const Enemy& enemy) {
    // The type matters only for a stage boss: a `BossL` that is not one still counts as
    // `EnemyZako`.
    if (!enemy.isStageBoss())
        return LightSource::EnemyZako;
    return enemy.type == EnemyType::BossL ? LightSource::EnemyIkusabaBoss : LightSource::EnemyBoss;
}

} // namespace

FighterCampaign::FighterCampaign(Fighter& fighter, ModelHelper& modelHelper)
    : FighterUnit(fighter), ikusabas(modelHelper), talkSelector(modelHelper) {}

void FighterCampaign::damageCurrentEnemy(double damage, Motion motion, bool isCritical) {
    // No next enemy is created after an ikusaba is cleared, so the fallen one can still be here.
    // Further taps must not pay for it again.
    if (stage->enemy->isDefeated())
        return;
    stage->damageToCurrentEnemy(damage, motion, isCritical, !stage->isLastEnemy());
    if (stage->enemy->isDefeated())
        handleEnemyDefeated();
}

void FighterCampaign::handleEnemyDefeated() {
    // A general's strike arrives without a change of its own. Within `slash` this one is nested,
    // and a save waits for the outer one.
    const Fighter::Change change(fighter_);
    // Must come first, while `stage->enemy` is still the fallen one; the branches below can
    // replace it or the whole stage.
    dropLights(*stage->enemy);
    if (!stage->isLastEnemy()) {
        fighter_.updateAchievement(AchievementId::TotalKillZako, ++fighter_.totalKillZako);
        stage->createNextEnemy();
    } else if (stage->ikusaba) {
        clearIkusaba(*stage->ikusaba);
    } else {
        clearStage();
    }
}

void FighterCampaign::goToNextStage() {
    enterStage(std::max(addCounts(stage->id, 1), 1));
    // Holds on to the new stage, since a listener of the events below could replace `stage` before
    // the first enemy is created.
    const auto entered = stage;
    fighter_.updateAchievement(AchievementId::ReachedStages, entered->id);
    // First, so that a listener can subscribe to the new stage in time for its first enemy.
    fighter_.dispatchEvent(FighterGoToNewStage{*entered});
    entered->createNextEnemy();
}

void FighterCampaign::joinOcho(Ocho ocho) {
    fighter_.ocho = ocho;
    // The stage object stays, but its ikusaba depends on the ocho and is looked up again.
    stage->reset(ikusabas.find(stage->id, ocho));
    fighter_.dispatchEvent(FighterJoinOcho{});
}

void FighterCampaign::enterStage(int id) {
    // A view may still hold the old stage, which must not go on bringing enemies.
    if (stage && stage->enemy)
        stage->enemy->stopCountDown();
    stage = std::make_shared<BattleStage>(id, ikusabas.find(id, fighter_.ocho), fighter_.services);
}

void FighterCampaign::dropLights(const Enemy& enemy) {
    const double magnification =
        enemy.isStageBoss() ? fighter_.bossLightMagnification : fighter_.zakoLightMagnification;
    const double lights = enemy.lights * magnification * fighter_.jingiProps.allLights *
                          fighter_.getWornFactor(EquipmentKey::AllLight);
    const double tenTimesPercent = fighter_.tenTimesLightRate + fighter_.jingiProps.tenTimesLightRate +
                                   fighter_.getWornAmount(EquipmentKey::TenTimesLightRate);
    // The draw is a whole number, so a rate of 2.5 is met only by 1 and 2, just like a rate of 2.
    const bool isTenTimes = fighter_.services.random.between(1, 100) <= tenTimesPercent;
    fighter_.findLights(lightSourceOf(enemy), isTenTimes ? lights * 10 : lights, isTenTimes);
}

void FighterCampaign::clearIkusaba(const Ikusaba& ikusaba) {
    std::vector<int>& openIds = fighter_.openIkusabaIds;
    // Only the first clear records the id and can announce the last ikusaba of an ocho. Later
    // clears still send the kill event and raise the count.
    if (std::ranges::find(openIds, ikusaba.ikusabaId) == openIds.end()) {
        openIds.push_back(ikusaba.ikusabaId);
        if (ikusaba.isLastOfOcho())
            fighter_.dispatchEvent(FighterOpenLastIkusaba{ikusaba.ocho});
    }
    fighter_.dispatchEvent(FighterKilledBossInIkusaba{ikusaba});
    fighter_.updateAchievement(AchievementId::TotalClearIkusaba, ++fighter_.totalClearIkusaba);
}

void FighterCampaign::clearStage() {
    Random& random = fighter_.services.random;
    if (const auto* talkLines = talkSelector.selectTalkLines(fighter_.getUnlockedBushos(), random))
        fighter_.dispatchEvent(FighterHearTalk{*talkLines});
    fighter_.updateAchievement(AchievementId::TotalKillBoss, ++fighter_.totalKillBoss);

    // Read before `goToNextStage` updates this achievement with the new stage; a missing entry
    // counts as 0.
    const auto best = fighter_.achievements.find(AchievementId::ReachedStages);
    if (Equipment::canBeFound(stage->id, best == fighter_.achievements.end() ? 0 : best->second.currentValue))
        fighter_.obtainEquipment(Equipment::getRandomly(stage->id, random));
    // Comes last because it replaces the stage whose id the equipment draw has just used.
    goToNextStage();
}

} // namespace morvane
