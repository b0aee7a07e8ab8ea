/*
 * Holds a fighter's five pages in one group and switches between them. show first settles which
 * page is visible, then starts or stops each timer by reading that back, so the two steps must
 * keep their order.
 */
#include "views/tab/tab_contents.hpp"

namespace morvane {

TabContents::TabContents(Group& parent, const Context& context, Fighter& fighter)
    : Group(parent), characters(add<CharactersPage>(context, fighter)),
      killer_techs(add<KillerTechsPage>(context, fighter)), equipments(add<EquipmentsPage>(context, fighter)),
      shop(add<ShopPage>(context, fighter)), jingis(add<JingisPage>(context, fighter)) {}

void TabContents::show(Tab tab, bool wasPanelUp) {
    characters.isVisible = tab == Tab::Characters;
    killer_techs.isVisible = tab == Tab::KillerTechs;
    equipments.isVisible = tab == Tab::Equipments;
    shop.isVisible = tab == Tab::Shop;
    jingis.isVisible = tab == Tab::Jingis;

    // The list of values is closed on every call, even when the characters page stays in view.
    characters.closeLevelMagnification();
    characters.isVisible ? characters.startUpdating() : characters.stopUpdating();
    killer_techs.isVisible ? killer_techs.startUpdating() : killer_techs.stopUpdating();
    shop.isVisible ? shop.startCountDownTimer() : shop.stopCountDownTimer();
    if (equipments.isVisible)
        equipments.showTutorial();
    // Moving here from another tab of an open panel does not bring up this tutorial, unlike the
    // one above.
    if (jingis.isVisible && !wasPanelUp)
        jingis.showTutorial();
}

// A page left visible here stands still until show starts its timer again.
void TabContents::rest() {
    characters.closeLevelMagnification();
    characters.stopUpdating();
    killer_techs.stopUpdating();
    shop.stopCountDownTimer();
}

} // namespace morvane
