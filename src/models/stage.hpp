#pragma once

#include "models/enemy.hpp"

namespace morvane {

// What is saved of a stage.
struct StageRecord {
    static constexpr std::string_view FILE_NAME = "stage.json";

    int id = 1;
    int encounteredEnemies = 0; // the current one included
    double totalDamage = 0;

    void describe(RecordFields& fields);
};

// One numbered step of a run: ten encounters and a stage boss, whose strength and lights all follow from the
// number. Always held by shared pointer, since a listener may replace it in the middle of its own event.
class BattleStage : public StageRecord,
                    public EventDispatcher,
                    public std::enable_shared_from_this<BattleStage> {
public:
    static constexpr int LAST_ENEMY_NUM = 11;

    // There is no enemy until one is created.
    BattleStage(int id, const Ikusaba* ikusaba, const ModelServices& services);
    ~BattleStage();

    // The saved encounter comes back whole, so the damage it has taken is left out of the record.
    void restore(const StageRecord& record);
    StageRecord toRecord() const;

    // Whether the current enemy is a stage boss.
    bool isLastEnemy() const { return enemy && enemy->isStageBoss(); }
    bool canRetryBoss() const { return encounteredEnemies >= LAST_ENEMY_NUM && !isLastEnemy(); }
    double getLightsForAd() const;

    void createEnemy();
    void createNextEnemy();
    void recreateBoss();
    void quitBossBattleAndCreateNextEnemy();
    void reset(const Ikusaba* newIkusaba);

    void damageToCurrentEnemy(double damage, Motion motion, bool isCritical, bool ignoreMuteki = false);
    void updateOverwhelmRateByDamage(double damage);

    const double baseHp;
    const double baseLights;
    const double zakoHp;
    const double bossHp;
    const double maxRateDamage;
    const double zakoLights;
    const double bossLights;
    int overwhelmRate = 0; // the remaining-enemies meter, in percent
    const Ikusaba* ikusaba;
    std::shared_ptr<Enemy> enemy;

private:
    void createBoss();
    void replaceEnemy(double hp, EnemyType type, double lights);
    void announceEnemy();

    ModelServices services_;
};

} // namespace morvane
