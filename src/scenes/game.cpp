/*
 * Runs each showing of the battle screen in four steps: fill, start, stop and empty. fill builds
 * the buttons, the tab contents and the handler units, start sets the loops, music and enemy
 * going, stop halts them, and empty takes down what fill built. The views themselves stay for the
 * next showing. start and stop reach three units through refs that fill sets, so neither may run
 * before it.
 */
#include "scenes/game.hpp"

#include "config/sheets/sheets.hpp"
#include "platform/core/random.hpp"
#include "scenes/game/bonuses.hpp"
#include "scenes/game/deliveries.hpp"
#include "scenes/game/fight.hpp"
#include "scenes/game/growth.hpp"
#include "scenes/game/loops.hpp"
#include "scenes/game/rewards.hpp"
#include "scenes/game/set_pieces.hpp"
#include "scenes/game/techniques.hpp"
#include "views/battlefield/busho.hpp"
#include "views/effects/floating_lights.hpp"
#include "views/effects/preloads.hpp"
#include "views/hud/killer_tech_button.hpp"
#include "views/popups/popup_tutorial.hpp"
#include "views/tab/bottom_tab.hpp"

namespace morvane {

GameScene::GameScene(Group& parent, const Context& context)
    : Scene(parent), context_(context), fighter_(context.fighter),
      views_(*this, context, display().random().between(1, SoldierDescriptor::KindCount)),
      handlers_(add<Group>()) {}

void GameScene::fill() {
    views_.killerTechButtonView.createButtons(fighter_);
    views_.bottomTabView.createContents(fighter_);
    views_.bottomTabView.createAdButtons(fighter_);

    // The units' listeners reach into the buttons and tab contents made above, so those come
    // first.
    fight_ = handlers_.add<FightHandlers>(context_, views_);
    rewards_ = handlers_.add<RewardHandlers>(context_, views_);
    techniques_ = handlers_.add<TechniqueHandlers>(context_, views_);
    handlers_.add<GrowthHandlers>(context_, views_);
    handlers_.add<BonusHandlers>(context_, views_);
    handlers_.add<DeliveryHandlers>(context_, views_);
    handlers_.add<SetPieceHandlers>(context_, views_);
    handlers_.add<PreloadsView>(context_);
}

void GameScene::start() {
    startLoops(fighter_, views_, fighter_.isUnlockedBusho());
    fighter_.startCalculateDps();
    fighter_.checkDailyBonus();
    techniques_->showRunningEffects();
    views_.battleView.playBgm();
    views_.bottomTabView.updateContents(fighter_);
    fight_->bringOnEnemy();

    // The amount is copied into the callback, and the wait belongs to the rewards unit, so it ends
    // if the unit is removed first.
    if (const auto jewels = parameters.jewels)
        rewards_->after(1000, [this, jewels] { rewards_->flyJewels(*jewels); });
    // An absent count compares unequal to 1, so only a count of exactly 1 asks.
    if (parameters.tenseiCount == 1)
        rewards_->requestReview();
    views_.popupTutorial.showOchoSelect();
}

void GameScene::stop() {
    stopLoops(fighter_, views_);
    fighter_.stopCalculateDps();
    views_.battleView.stopBgm();
    fight_->takeOffEnemy();
    views_.bottomTabView.contents().shop.stopCountDownTimer();
}

void GameScene::empty() {
    // Nothing will be left to show the arrival of what is still on its way.
    fighter_.settle();
    // The units go before the contents and buttons, so that no listener is left to touch a page or
    // button already removed.
    handlers_.removeChildren();
    views_.bottomTabView.removeContents();
    views_.killerTechButtonView.removeButtons();
    views_.popupTutorial.hide();
    views_.floatingLightsLayerView.clear();
    views_.bushoView.disappearAll();
}

} // namespace morvane
