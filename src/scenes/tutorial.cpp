/*
 * Runs the tutorial battle as a coroutine that alternates between guide messages, waits for the
 * player and actions on a separate tutorial fighter. The scene creates the battle before it is
 * shown, starts it once shown, stops it as hiding begins and removes it afterwards. Inside the
 * battle, the script changes the fighter and the listeners carry the resulting events to the
 * views. The two meet in the fighter's tutorial flow, which the script must set before the action
 * whose events depend on it. At the end the saved fighter is marked and the dynasty screen opens.
 */
#include "scenes/tutorial.hpp"

#include "models/tutorial_fighter.hpp"
#include "views/battlefield/battle.hpp"
#include "views/battlefield/boss.hpp"
#include "views/battlefield/busho.hpp"
#include "views/battlefield/fighter.hpp"
#include "views/hud/boss_hp.hpp"
#include "views/hud/killer_tech_button.hpp"
#include "views/navigator.hpp"
#include "views/story/busho_open.hpp"
#include "views/story/cut_in_cell.hpp"
#include "views/story/tutorial.hpp"
#include "views/tab/bottom_tab.hpp"

namespace morvane {

// The tutorial fighter against the one big boss, on a field made of the battle screen's own views, with the
// guide leading the player from one control to the next.
class FirstBattle final : public View {
public:
    FirstBattle(Group& parent, const Context& context);

    void start();
    void stop();
    BattleView& battleView() const { return battle_; }

private:
    // The whole lesson in order; the two scripts below it are parts that it awaits.
    Script guidePlayer();
    Script unlockFirstBusho();
    Script learnKillerTech(KillerTech& killerTech);
    template <class Count>
    Script slashUntil(const Count& count, int limit);
    template <Event E>
    Cue nextEvent();

    void followBoss();
    void followBushos();
    void followKillerTechs();
    void bringOn(const Busho& busho);

    // Not the saved fighter, which is context.fighter. Declared first because members are
    // initialised in this order and battle_ is built from it.
    TutorialFighter fighter_;
    // The views from boss_ to bar_ are added to this one, so it has to be initialised before them.
    BattleView& battle_;
    BossView& boss_;
    BushoView& bushos_;
    FighterView& hero_;
    BossHpView& bossHp_;
    KillerTechButtonView& killerTechButtons_;
    BottomTabView& bar_;
    TutorialView& guide_;
};

FirstBattle::FirstBattle(Group& parent, const Context& context)
    : View(parent, context), fighter_(context.fighter.services),
      battle_(add<BattleView>(context, fighter_, Soundtrack::BigBoss)), boss_(battle_.add<BossView>(context)),
      bushos_(battle_.add<BushoView>()), hero_(battle_.add<FighterView>(context)),
      bossHp_(battle_.add<BossHpView>(context)), killerTechButtons_(battle_.add<KillerTechButtonView>()),
      bar_(battle_.add<BottomTabView>(context)), guide_(add<TutorialView>(context)) {
    // The listener in followBoss reports losses only, so the opening HP is drawn here.
    bossHp_.show(fighter_.enemy->hp, fighter_.enemy->maxHp);
    killerTechButtons_.createButtons(fighter_);
    bar_.createContents(fighter_);
    bar_.createTapFilterForTutorial();

    listen<TutorialFighterSlash>(fighter_, [this](const TutorialFighterSlash& event) {
        hero_.slash(event.motion, event.damage, TutorialFighter::BOSS_HP);
    });
    listen<TutorialFighterLevelUp>(fighter_, [this] {
        bar_.updateContents(fighter_);
        bar_.contents().characters.list.redraw();
    });
    followBoss();
    followBushos();
    followKillerTechs();
}

void FirstBattle::start() {
    fighter_.startBushosAutoAttack();
    hero_.start();
    boss_.appear(fighter_.enemy->type);
    battle_.playBgm();
    bar_.showOrHide(Tab::Characters);
    bar_.contents().characters.list.setIsLocked(true);
    bar_.contents().killer_techs.list.setIsLocked(true);
    // Started last, since the guide points at prices in the panel that was opened just above.
    run(guidePlayer());
}

void FirstBattle::stop() {
    fighter_.stopBushosAutoAttack();
    battle_.stopBgm();
}

// Each co_await holds the lesson until a message, a wait or the player's action is over, so the
// lines between them run strictly in turn.
Script FirstBattle::guidePlayer() {
    co_await guide_.showTap();
    co_await slashUntil(fighter_.tapCount, TutorialFighter::TAP_LIMIT);

    co_await guide_.showOpenBusho();
    co_await unlockFirstBusho();
    co_await guide_.showBushoDescription();
    // unlockFirstBusho stopped the attacks for the cinematic; they resume only after the general
    // has been described.
    fighter_.startBushosAutoAttack();
    co_await wait(5000);

    co_await guide_.showOpenAllBusho();
    // Must precede the level-up: the listener in followBushos brings a general on only in this
    // flow, so in the other order the newly unlocked ones would not appear.
    fighter_.updateTutorial(TutorialFlow::AllBushoUnlock);
    fighter_.levelUpAllBusho();
    co_await wait(5000);

    co_await guide_.showLevelUp();
    fighter_.updateTutorial(TutorialFlow::LevelUpFighter);
    co_await guide_.showFilterAndBtn("強化", bar_.contents().characters.findFighterPrice(), 0);
    fighter_.levelUp();
    co_await wait(1000);
    co_await guide_.showTapAgain();
    // Uses the counter for taps after the level-up, so that the slashes of the first lesson do not
    // count again.
    co_await slashUntil(fighter_.tapCountAfterLevelUp, TutorialFighter::TAP_LIMIT_AFTER_LEVEL_UP);

    KillerTech& killerTech = fighter_.findKillerTechById(KillerTechId::Chikara);
    co_await guide_.showGetKillerTech();
    co_await learnKillerTech(killerTech);
    co_await guide_.showUseKillerTech();
    const Point button = killerTechButtons_.findButtonByTechId(killerTech.id)->toContent({});
    co_await guide_.showKillerTechButton(killerTech.name, button);
    fighter_.useKillerTech(killerTech.id);
    // The wait is set up after useKillerTech has returned, so it relies on the event coming later
    // than that call.
    co_await nextEvent<TutorialFighterUseKillerTech>();
    co_await wait(2000);

    co_await guide_.showOcho();
    // This is the saved fighter, not fighter_. It is marked before the switch, and SelectOchoScene
    // saves it when a dynasty is joined.
    context.fighter.clearTutorial(TutorialType::GameTutorial);
    context.navigator.gotoSelectOcho();
}

Script FirstBattle::unlockFirstBusho() {
    Busho& busho = fighter_.bushos.front();
    fighter_.updateTutorial(TutorialFlow::BushoUnlock);
    co_await guide_.showFilterAndBtn("解放", bar_.contents().characters.findPrice(busho), 1);
    // The flow is still BushoUnlock here, so the unlock listener leaves this general alone and
    // bringOn below shows it after the cinematic.
    fighter_.levelUpBusho(busho);
    fighter_.updateTutorial(TutorialFlow::OneBushoAttack);
    // Keeps the new general from striking while the cinematic plays.
    fighter_.stopBushosAutoAttack();
    // The view gets two callbacks: done, which resumes this script, and one that speaks the
    // entrance line.
    co_await until([&](Callback done) {
        battle_.add<BushoOpenView>(context, busho, std::move(done),
                                   [this, &busho] { showEntranceLine(display(), context, busho); });
    });
    bringOn(busho);
}

Script FirstBattle::learnKillerTech(KillerTech& killerTech) {
    co_await guide_.showKillerTechTab();
    // The call toggles: this one opens the panel, and the same call after the purchase closes it.
    bar_.showOrHide(Tab::KillerTechs);
    co_await guide_.showFilterAndBtn("解放", bar_.contents().killer_techs.findPrice(killerTech), 0);
    fighter_.levelUpKillerTech(killerTech);
    fighter_.updateTutorial(TutorialFlow::KillerTech);
    // Leaves the panel open for a moment, so that the player can see the change the level-up made
    // in it.
    co_await wait(1000);
    bar_.showOrHide(Tab::KillerTechs);
    // The panel no longer covers the encyclopedia's button, which leads to the saved game.
    bar_.isInert = true;
}

// A quick player may be past the limit before the guide has asked for the first slash.
template <class Count>
Script FirstBattle::slashUntil(const Count& count, int limit) {
    // The count is taken by reference and read again after each slash. If it already equals the
    // limit, the loop ends without waiting; at 1 of 3, with one added per slash, it waits twice. A
    // copy would never change and the lesson would hang.
    while (count < limit)
        co_await nextEvent<TutorialFighterSlash>();
}

template <Event E>
Cue FirstBattle::nextEvent() {
    // Turns an event into something a script can await: done becomes the listener, and the event's
    // data is dropped.
    return until([this](Callback done) { listen<E>(fighter_, std::move(done)); });
}

void FirstBattle::followBoss() {
    // Follows the enemy present at construction; one put in its place later would not be heard.
    listen<EnemyLoseHp>(*fighter_.enemy, [this](const EnemyLoseHp& event) {
        bossHp_.show(event.enemy.hp, event.enemy.maxHp);
        boss_.loseHp(event.isDefeated);
        if (!event.isDefeated)
            return;
        // With the boss defeated the generals have nothing left to strike. The hero is moved to
        // the front after the boss, so it ends up above it.
        fighter_.stopBushosAutoAttack();
        boss_.toFront();
        hero_.toFront();
    });
}

void FirstBattle::followBushos() {
    for (Busho& busho : fighter_.bushos) {
        listen<BushoLevelUp>(busho, [this] { bar_.contents().characters.list.redraw(); });
        listen<BushoAttack>(busho, [this, &busho] { bushos_.attack(busho.name); });
        listen<BushoIsUnlocked>(busho, [this, &busho] {
            // The first general waits for the end of the cinematic.
            if (fighter_.gameTutorialFlow == TutorialFlow::AllBushoUnlock)
                bringOn(busho);
        });
    }
}

void FirstBattle::followKillerTechs() {
    for (KillerTech& killerTech : fighter_.killerTechs) {
        listen<KillerTechLevelUp>(killerTech, [this] {
            killerTechButtons_.changeColor();
            bar_.contents().killer_techs.update();
        });
        listen<KillerTechUsed>(killerTech, [this, &killerTech] {
            killerTechButtons_.changeColor();
            // The event also comes for other phases: the buttons are recoloured each time, but the
            // hero acts only on entering Used.
            if (killerTech.phase == KillerTechPhase::Used)
                hero_.useKillerTech(killerTech.id);
        });
    }
}

// Shared by the first general, after its cinematic, and by the others, straight from their unlock
// event.
void FirstBattle::bringOn(const Busho& busho) {
    bushos_.appear(busho.name);
    bushos_.showLevelUpEffect(busho.name);
}

void TutorialScene::show(Phase phase) {
    // Built before the scene is shown, so the field is already there, but attacks, music and guide
    // wait for the second phase.
    if (phase == Phase::Will)
        battle_ = add<FirstBattle>(context_);
    else
        battle_->start();
}

void TutorialScene::hide(Phase phase) {
    // Mirrors show: the battle is only stopped while the scene is still leaving and removed once
    // it has gone.
    if (phase == Phase::Will)
        battle_->stop();
    else
        battle_.remove();
}

BattleView* TutorialScene::battleView() const {
    // Null before the first show and again after the removal, which SceneNavigator::battleView
    // passes on to its caller.
    return battle_ ? &battle_->battleView() : nullptr;
}

} // namespace morvane
