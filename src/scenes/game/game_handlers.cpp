/*
 * Redraws the views that several units affect, and takes down with a unit whatever it laid in
 * other groups.
 */
#include "scenes/game/game_handlers.hpp"

#include "views/hud/killer_tech_button.hpp"
#include "views/hud/mp_bar.hpp"
#include "views/hud/tap_filter.hpp"
#include "views/popups/review.hpp"
#include "views/tab/bottom_tab.hpp"

namespace morvane {

TabContents& GameHandlers::pages() const {
    return views.bottomTabView.contents();
}

void GameHandlers::refreshMp() {
    views.mpBarView.showOrUpdate(fighter);
    views.killerTechButtonView.changeColor();
}

void GameHandlers::refreshBadges() {
    views.bottomTabView.index(Tab::Characters).updateBadge(fighter.unlockableBushoExists());
    views.bottomTabView.index(Tab::KillerTechs).updateBadge(fighter.unlockableKillerTechExists());
}

void GameHandlers::filterTaps() {
    // Laid, so it goes after its 2000 or with the unit, whichever comes first.
    lay<TapFilterView>(views.battleView).timerDelete(2000);
}

void GameHandlers::requestReview() {
    ReviewPopup::ask(views.battleView, context);
}

void GameHandlers::onRemove() {
    // These views are children of other groups, so removing the unit would not take them along.
    // The list is pruned only in lay, so some refs may be empty by now.
    for (const Ref<Node>& node : laid_)
        node.remove();
}

} // namespace morvane
