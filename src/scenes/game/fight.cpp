/*
 * Carries the fight from the model to the views. The constructor draws the stage as it stands,
 * then subscribes to the fighter for the unit's whole life, and to the current stage and enemy
 * through two groups that follow replaces. A new stage passes through onNewStage, each next enemy
 * through onNewEnemy, which settles entrance, gauges, music and buttons, and blows taken by the
 * enemy through onHit.
 */
#include "scenes/game/fight.hpp"

#include "config/sheets/sheets.hpp"
#include "models/setting.hpp"
#include "platform/core/random.hpp"
#include "views/battlefield/back_enemy.hpp"
#include "views/battlefield/boss.hpp"
#include "views/battlefield/busho.hpp"
#include "views/battlefield/damage.hpp"
#include "views/battlefield/fighter.hpp"
#include "views/battlefield/front_enemy.hpp"
#include "views/effects/kaminari.hpp"
#include "views/hud/boss_buttons.hpp"
#include "views/hud/boss_hp.hpp"
#include "views/hud/fighter_hp.hpp"
#include "views/hud/killer_tech_button.hpp"
#include "views/hud/overwhelm_rate.hpp"
#include "views/hud/stage.hpp"
#include "views/popups/popup_tutorial.hpp"
#include "views/tab/bottom_tab.hpp"

namespace morvane {
namespace {

constexpr int StagesPerScenery = 5;
// Compared for equality, so only arriving at this very stage asks for a review.
constexpr int ReviewStage = 51;

} // namespace

FightHandlers::FightHandlers(Group& parent, const Context& context, GameViews& views)
    : GameHandlers(parent, context, views), damageThrottle_(display().clock()) {
    BattleStage& stage = *fighter.stage;
    showStage(stage);
    showGauges(*stage.enemy);
    // The views still show what the last showing left. The boss is hidden in any case and the
    // soldiers only before a last enemy; bringOnEnemy brings the right one in when the screen
    // starts.
    views.bossView.disappear();
    if (stage.isLastEnemy())
        views.frontEnemyView.disappear();
    views.retryBossView.isVisible = stage.canRetryBoss();
    views.quitBossBattleView.isVisible = stage.isLastEnemy();

    follow(stage);
    follow(*stage.enemy);
    listen<FighterGoToNewStage>(fighter,
                                [this](const FighterGoToNewStage& event) { onNewStage(event.stage); });
    listen<FighterSlash>(fighter, [this, &views](const FighterSlash& slash) {
        // Slashes and the blows below share one throttle, so their damage figures are limited
        // together.
        showDamage(views.battleView, damageThrottle_, slash.damage);
        views.fighterView.slash(slash.motion, slash.damage, slash.enemyMaxHp);
    });
    listen<FighterKillerTechChikara>(fighter, [this, &views](const FighterKillerTechChikara& blow) {
        showDamage(views.battleView, damageThrottle_, blow.damage);
    });
    listen<FighterDpsUpdated>(fighter, [&bar = views.bottomTabView](const FighterDpsUpdated& dps) {
        bar.updateFighterAttackText(dps.fighterDamage);
        bar.updateBushoAttackText(dps.bushoDamage);
        bar.updateSumAttackText(dps.sumDamage);
    });
    // Each listener refers to its own element of the fighter's list, so the elements must stay in
    // place while the unit lives.
    for (Busho& busho : fighter.bushos)
        listen<BushoAttack>(busho, [&views, &busho] { views.bushoView.attack(busho.name); });
}

// The two tests are separate, not a choice: an enemy that is no stage boss but has a type other
// than Zako brings on both views.
void FightHandlers::bringOnEnemy() {
    const Enemy& enemy = *fighter.stage->enemy;
    if (!enemy.isStageBoss())
        views.frontEnemyView.appear();
    if (enemy.type != EnemyType::Zako)
        views.bossView.appear(enemy.type);
}

void FightHandlers::takeOffEnemy() {
    if (fighter.stage->isLastEnemy())
        views.bossView.disappear();
    else
        views.frontEnemyView.disappear();
}

// Removing the old group ends its subscriptions, whose listeners refer to the old stage. Without
// that, a stage left behind could still redraw the screen. The first call has no group to remove.
void FightHandlers::follow(BattleStage& stage) {
    stageEvents_.remove();
    stageEvents_ = add<Group>();
    stageEvents_->keep(stage.addEventListener<StageOverwhelmRateChanged>(
        [this, &stage] { views.overwhelmRateView.update(stage); }));
    stageEvents_->keep(stage.addEventListener<StageCreateNextEnemy>([this, &stage] { onNewEnemy(stage); }));
}

void FightHandlers::follow(Enemy& enemy) {
    enemyEvents_.remove();
    enemyEvents_ = add<Group>();
    enemyEvents_->keep(enemy.addEventListener<EnemyLoseHp>([this](const EnemyLoseHp& hit) { onHit(hit); }));
    enemyEvents_->keep(enemy.addEventListener<EnemyRunAway>([this] {
        views.bossView.disappear();
        views.bossHpView.hide();
    }));
    enemyEvents_->keep(enemy.addEventListener<BossCountDown>([this](const BossCountDown& event) {
        // The other phases leave the bar as it is.
        if (event.phase == CountDownPhase::Counting)
            views.fighterHpView.update(event.timeLeft, event.timeMax);
    }));
}

void FightHandlers::showStage(const BattleStage& stage) {
    views.stageView.update(stage.id);
    views.overwhelmRateView.update(stage);
}

// Each branch sets all three gauges, so the result does not depend on what was shown before.
void FightHandlers::showGauges(const Enemy& enemy) {
    if (enemy.isStageBoss()) {
        views.overwhelmRateView.hide();
        views.bossHpView.show(enemy.hp, enemy.maxHp);
        views.fighterHpView.show(enemy.bossTimeLeft, Enemy::bossTimeMax);
    } else {
        views.overwhelmRateView.show();
        views.bossHpView.hide();
        views.fighterHpView.hide();
    }
}

void FightHandlers::onNewStage(BattleStage& stage) {
    showStage(stage);
    // One draw serves both rows of soldiers, so front and back match.
    const int soldierKind = random().between(1, SoldierDescriptor::KindCount);
    views.frontEnemyView.changeType(soldierKind);
    views.battleView.switchOffIkusabaBgm();
    // Stage 15 gives 15 % 5 = 0 and gets a new time of day, base and ground, with the back row
    // reset; stage 16 gives 1 and only changes the soldiers' type.
    if (stage.id % StagesPerScenery == 0) {
        views.battleView.changeTime();
        views.battleView.changeBase(views.stageInner);
        views.battleView.changeGround();
        views.backEnemyView.reset(soldierKind);
    } else {
        views.backEnemyView.changeType(soldierKind);
    }
    pages().shop.update();
    if (stage.id == ReviewStage)
        requestReview();
    // Only the stage is followed here; its enemies are followed one at a time from onNewEnemy.
    follow(stage);
}

void FightHandlers::onNewEnemy(BattleStage& stage) {
    Enemy& enemy = *stage.enemy;
    // Before a boss too: time away skips encounters, so one boss can follow another.
    views.bossView.disappear();
    if (enemy.isStageBoss())
        announceStageBoss(enemy);
    else
        bringOnEnemy();
    // The gauges do not wait for the thunder's callback, though a stage boss does.
    showGauges(enemy);

    // Set for each enemy, so the music of a BossL ends with whichever other enemy comes next.
    if (enemy.type == EnemyType::BossL)
        views.battleView.switchOnIkusabaBgm();
    else
        views.battleView.switchOffIkusabaBgm();
    updateBossButtons();
    follow(enemy);
    // Relies on fill having created the buttons before the units.
    views.killerTechButtonView.findButtonByTechId(KillerTechId::Iyashi)->changeColor();
}

void FightHandlers::announceStageBoss(const Enemy& enemy) {
    views.popupTutorial.show(TutorialType::Boss);
    if (enemy.type == EnemyType::BossL && context.setting.performance &&
        !fighter.tutorial.check(TutorialType::Ikusaba)) {
        filterTaps();
        views.popupTutorial.showIkusaba();
    }
    views.frontEnemyView.disappear();
    // The stage is asked again when the thunder calls back, because the player may have quit the
    // boss by then, and an ordinary enemy needs no second entrance. The enemy passed in is not
    // captured, since it may have been replaced. Being laid, the thunder goes with the unit, and
    // with it the callback that refers to the unit.
    lay<KaminariView>(views.battleView, context, [this] {
        if (fighter.stage->isLastEnemy())
            bringOnEnemy();
    });
}

// The quit button comes late, so that a finger still on its way to the retry button does not undo it.
void FightHandlers::updateBossButtons() {
    views.retryBossView.isVisible = fighter.stage->canRetryBoss();
    // Reads the stage when it runs, not when it is scheduled. If a boss comes at 0 and is left at
    // 300, the call at 500 finds no last enemy and keeps the button hidden. A button already
    // visible is updated at once, so it disappears without delay.
    const auto updateQuit = [this] { views.quitBossBattleView.isVisible = fighter.stage->isLastEnemy(); };
    if (views.quitBossBattleView.isVisible)
        updateQuit();
    else if (fighter.stage->isLastEnemy())
        after(500, updateQuit);
}

void FightHandlers::onHit(const EnemyLoseHp& hit) {
    const Enemy& enemy = hit.enemy;
    // show serves as the update too: each hit passes the health that remains.
    if (enemy.isStageBoss())
        views.bossHpView.show(enemy.hp, enemy.maxHp);
    if (enemy.type == EnemyType::Zako)
        views.frontEnemyView.loseHp(hit.motion, hit.isCritical, hit.damage, enemy.maxHp);
    else
        views.bossView.loseHp(hit.isDefeated);
}

} // namespace morvane
