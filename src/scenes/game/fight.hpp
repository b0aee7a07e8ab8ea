#pragma once

#include "scenes/game/game_handlers.hpp"
#include "views/ui/throttle.hpp"

namespace morvane {

// The ordinary fight: stages and their enemies, blows dealt and taken, and the boss's time limit.
class FightHandlers : public GameHandlers {
public:
    FightHandlers(Group& parent, const Context& context, GameViews& views);

    // The enemy whom the screen opens on comes without thunder.
    void bringOnEnemy();
    void takeOffEnemy();

private:
    void follow(BattleStage& stage);
    void follow(Enemy& enemy);
    void showStage(const BattleStage& stage);
    void showGauges(const Enemy& enemy);

    void onNewStage(BattleStage& stage);
    void onNewEnemy(BattleStage& stage);
    void announceStageBoss(const Enemy& enemy);
    void updateBossButtons();
    void onHit(const EnemyLoseHp& hit);

    Throttle damageThrottle_;
    // Each owns the subscriptions to the current one, and is replaced with it.
    Ref<Node> stageEvents_;
    Ref<Node> enemyEvents_;
};

} // namespace morvane
