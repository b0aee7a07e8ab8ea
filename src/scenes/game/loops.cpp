/*
 * Starts and stops the repeating activities of a battle together, while the spawners can also be
 * stopped alone.
 */
#include "scenes/game/loops.hpp"

#include "models/fighter.hpp"
#include "scenes/game/game_views.hpp"
#include "views/battlefield/back_enemy.hpp"
#include "views/battlefield/fighter.hpp"

namespace morvane {

void startLoops(Fighter& fighter, const GameViews& views, bool hasUnlockedBusho) {
    // An activity started here needs its counterpart in stopLoops, or it would run on while the
    // rest stands still.
    fighter.startBushosAutoAttack();
    // Only this creator takes the flag; a caller that leaves it out passes false.
    fighter.bonusCreator.startCreation(fighter.bonusSetting.pegion.appearInterval, hasUnlockedBusho);
    fighter.phoenixBonusCreator.startCreation(fighter.bonusSetting.phoenix.appearInterval);
    fighter.startMpRecovering();
    views.fighterView.start();
    views.backEnemyView.moveLines();
}

void stopLoops(Fighter& fighter, const GameViews& views) {
    fighter.stopBushosAutoAttack();
    stopSpawners(fighter);
    fighter.stopMpRecovering();
    views.fighterView.stop();
    views.backEnemyView.stopLines();
}

void stopSpawners(Fighter& fighter) {
    fighter.bonusCreator.stopCreation();
    fighter.phoenixBonusCreator.stopCreation();
}

} // namespace morvane
