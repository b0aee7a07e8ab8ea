/*
 * Derives the strength and lights of a stage's enemies from its id, and moves from one enemy to
 * the next by the count encounteredEnemies. Damage to enemies other than the last one feeds the
 * overwhelm rate. Each enemy enters through replaceEnemy, which first stops the countdown of the
 * one before. Methods that dispatch events call shared_from_this, so a shared_ptr must already own
 * the stage, and the constructor leaves enemy creation to later calls.
 */
#include "models/stage.hpp"

#include "models/record_fields.hpp"

namespace morvane {

namespace {

// Enemies grow steeply up to this stage, and gently after it.
constexpr int LastSteepStage = 115;

double calcBaseHp(int id) {
    return keepFinite(17.5 * std::pow(1.39, std::min(id, LastSteepStage)) *
                      std::pow(1.13, std::max(id - LastSteepStage, 0)));
}

double calcBossHp(int id, double baseHp) {
    // The factor climbs within each five stages: stages 1 to 4 have 2, 3, 4 and 5, stage 5 has 8,
    // and stage 6 starts again at 2. The slow extra growth below reaches its cap of 2.5 at stage
    // 1923.
    const int factor = id % 5 == 0 ? 8 : id % 5 + 1;
    return keepFinite(std::ceil(baseHp * factor * std::min(2.5, std::pow(1.1, id / 200.0))));
}

} // namespace

void StageRecord::describe(RecordFields& fields) {
    fields.required("id", id, {.least = 1});
    fields.optional("encounteredEnemies", encounteredEnemies);
    fields.optional("totalDamage", totalDamage);
}

BattleStage::BattleStage(int id, const Ikusaba* ikusaba, const ModelServices& services)
    : StageRecord{id}, baseHp(calcBaseHp(id)), baseLights(baseHp * 0.008 + 0.0002 * std::min(id, 150)),
      zakoHp(std::ceil(baseHp)), bossHp(calcBossHp(id, baseHp)),
      maxRateDamage(keepFinite(zakoHp * (LAST_ENEMY_NUM - 1))), zakoLights(std::ceil(baseLights)),
      bossLights(std::ceil(baseLights * 3)), ikusaba(ikusaba), services_(services) {}

BattleStage::~BattleStage() {
    if (enemy)
        enemy->stopCountDown();
}

void BattleStage::restore(const StageRecord& record) {
    encounteredEnemies = record.encounteredEnemies;
    updateOverwhelmRateByDamage(record.totalDamage);
    createEnemy();
}

StageRecord BattleStage::toRecord() const {
    StageRecord record = *this;
    // A restored enemy starts at full hp, so the damage already done to this one must not count
    // twice: with 10 of 25 hp left, 15 is taken off. Damage to the last enemy never entered the
    // total.
    if (enemy && !isLastEnemy())
        record.totalDamage -= enemy->maxHp - enemy->hp;
    return record;
}

double BattleStage::getLightsForAd() const {
    return std::ceil(baseLights * 30);
}

void BattleStage::createEnemy() {
    // Only the exact count brings the boss. Once past it, ordinary enemies follow until
    // recreateBoss.
    if (encounteredEnemies == LAST_ENEMY_NUM)
        return createBoss();
    const bool isSmallBoss = encounteredEnemies == 4 || encounteredEnemies == 8;
    replaceEnemy(zakoHp, isSmallBoss ? EnemyType::BossS : EnemyType::Zako, zakoLights);
}

void BattleStage::createNextEnemy() {
    encounteredEnemies = addCounts(encounteredEnemies, 1);
    createEnemy();
    announceEnemy();
}

void BattleStage::recreateBoss() {
    if (!canRetryBoss())
        return;
    encounteredEnemies = addCounts(encounteredEnemies, 1);
    createBoss();
    announceEnemy();
}

void BattleStage::quitBossBattleAndCreateNextEnemy() {
    // A boss that has fallen stays until its story is told.
    if (isLastEnemy() && !enemy->isDefeated())
        createNextEnemy();
}

// The count stays, so the same kind of enemy returns with full hp, and it is not announced.
void BattleStage::reset(const Ikusaba* newIkusaba) {
    ikusaba = newIkusaba;
    createEnemy();
}

void BattleStage::damageToCurrentEnemy(double damage, Motion motion, bool isCritical, bool ignoreMuteki) {
    if (!ignoreMuteki && enemy->isMuteki())
        return;
    // Keeps the stage alive should a listener let go of it during the calls below.
    const auto self = shared_from_this();
    // Asked before the blow, since a defeat may lead to a new enemy and so to another answer.
    const bool feedsMeter = !isLastEnemy();
    // A blow of 100 against 30 hp counts as 30, so the excess does not feed the rate.
    damage = std::min(keepFinite(damage), enemy->hp);
    enemy->loseHp(damage, motion, isCritical);
    if (feedsMeter)
        updateOverwhelmRateByDamage(damage);
}

void BattleStage::updateOverwhelmRateByDamage(double damage) {
    const auto self = shared_from_this();
    totalDamage = std::min(totalDamage + damage, maxRateDamage);
    // Rounds halves up: 99 of 200 is 49.5 percent and gives 50.
    overwhelmRate = static_cast<int>(std::min(std::floor(100 * totalDamage / maxRateDamage + 0.5), 100.0));
    dispatchEvent(StageOverwhelmRateChanged{overwhelmRate, *this});
}

void BattleStage::createBoss() {
    replaceEnemy(bossHp, id % 10 == 0 ? EnemyType::BossL : EnemyType::BossM, bossLights);
    // The countdown holds only a weak reference, so it neither keeps the stage alive nor calls one
    // that is gone.
    enemy->startCountDown([stage = weak_from_this()] {
        if (const auto self = stage.lock())
            self->createNextEnemy();
    });
}

void BattleStage::replaceEnemy(double hp, EnemyType type, double lights) {
    // Otherwise the countdown of a replaced boss could still run out and push aside its successor.
    if (enemy)
        enemy->stopCountDown();
    enemy = std::make_shared<Enemy>(hp, type, lights, services_);
}

void BattleStage::announceEnemy() {
    const auto self = shared_from_this();
    dispatchEvent(StageCreateNextEnemy{*this});
}

} // namespace morvane
