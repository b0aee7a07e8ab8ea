/*
 * Brings bonuses on screen as the model makes them, and opens the popup that belongs to each. Both
 * bonus creators lead to onNewBonus, which shows the bonus and listens to that one object until it
 * is opened or disappears. Offline earnings and the login bonus skip this path and go from their
 * events to a view or the navigator.
 */
#include "scenes/game/bonuses.hpp"

#include "scenes/game/loops.hpp"
#include "views/battlefield/bonus.hpp"
#include "views/battlefield/fighter.hpp"
#include "views/hud/login_bonus.hpp"
#include "views/hud/offline_bonus.hpp"
#include "views/navigator.hpp"
#include "views/popups/popup_tutorial.hpp"

namespace morvane {
namespace {

bool isOfPhoenix(const Bonus& bonus) {
    return bonus.type == BonusType::Phoenix || bonus.type == BonusType::PhoenixLight;
}

} // namespace

BonusHandlers::BonusHandlers(Group& parent, const Context& context, GameViews& views)
    : GameHandlers(parent, context, views) {
    // The views outlive this unit, so an offer or a bird from an earlier showing is cleared before
    // new ones can arrive.
    views.offlineBonusView.withdraw();
    views.pegionBonusView.clear();

    // Generic, because the two creators send different event types that both carry a bonus.
    const auto onCreated = [this](const auto& event) { onNewBonus(event.bonus); };
    listen<BonusCreatorCreateBonus>(fighter.bonusCreator, onCreated);
    listen<PhoenixBonusCreatorCreateBonus>(fighter.phoenixBonusCreator, onCreated);
    listen<FighterObtainBonus>(fighter, [&views](const FighterObtainBonus& event) {
        views.fighterView.showMpRecoverEffect(event.execute);
    });
    listen<FighterTensei>(fighter, [this] { stopSpawners(fighter); });

    listen<OfflineBonusGetLights>(fighter.offlineBonus, [this, &views](const OfflineBonusGetLights& event) {
        views.offlineBonusView.offer(event.bonus);
        after(500, [&views] { views.popupTutorial.show(TutorialType::OfflineBonus); });
    });

    listen<FighterCheckDailyBonus>(fighter, [&views] { views.loginBonusView.update(); });
    listen<FighterGetLoginBonus>(
        fighter, [&context](const FighterGetLoginBonus& event) { context.navigator.showLogin(event); });
}

void BonusHandlers::onNewBonus(const std::shared_ptr<Bonus>& bonus) {
    listen<BonusDisappear>(
        *bonus, [this](const BonusDisappear& event) { views.pegionBonusView.disappearBonus(*event.bonus); });
    listen<BonusIsOpened>(*bonus, [this](const BonusIsOpened& event) { onBonusOpened(event.bonus); });
    views.pegionBonusView.showNewBonus(bonus);
    play(isOfPhoenix(*bonus) ? "houou.mp3" : "hato_tap.mp3");
}

// One without a video needs no popup: the fighter grants it.
void BonusHandlers::onBonusOpened(const std::shared_ptr<Bonus>& bonus) {
    // The phoenix is tested first, so its bonus opens its own popup whatever withAd says.
    if (isOfPhoenix(*bonus))
        context.navigator.showHouju(bonus);
    else if (bonus->withAd)
        context.navigator.showBonus(bonus, Modality::Modal);
}

} // namespace morvane
