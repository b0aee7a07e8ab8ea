/*
 * Shows one equipment list at a time beneath a row of part tabs. The constructor builds a tab and
 * a list for each part, then selects the sword. Touching a tab calls `select()`, which only
 * switches visibility, so all the lists exist from the start and none is rebuilt.
 */
#include "views/tab/equipments.hpp"

#include "libraries/display/touch.hpp"
#include "models/fighter.hpp"
#include "views/popups/help_page.hpp"
#include "views/tab/hint_icon.hpp"

namespace morvane {

EquipmentsPage::EquipmentsPage(Group& parent, const Context& context, Fighter& fighter)
    : TabPage(parent, context, fighter) {
    for (const EquipmentPart part : valuesOf<EquipmentPart>())
        addPart(part);
    add<HintIconView>(context, fighter, TutorialType::Equipment).at(HintIconPlace);
    // Must follow the loop, since `select()` looks the part up in the filled `parts_`.
    select(EquipmentPart::Sword);
}

OneEquipmentPage& EquipmentsPage::contents(EquipmentPart part) const {
    return parts_[static_cast<std::size_t>(part)].list;
}

void EquipmentsPage::showTutorial() {
    if (!fighter.tutorial.check(TutorialType::Equipment))
        display().top().add<HelpPage>(context, fighter, TutorialType::Equipment);
}

void EquipmentsPage::addPart(EquipmentPart part) {
    // Tabs stand 128 apart: part 0 is centred at x 65, part 1 at 193.
    Group& tab = add<Group>().at(static_cast<float>(part) * 128 + 65, 150);
    // Parts must be added in the order of their values, because `contents()` uses the value as an
    // index.
    parts_.push_back({newImage(tab, "tab/equipment/select_tab_button.png").sized(135, 80),
                      newImage(tab, "tab/equipment/not_select_tab_button.png").sized(135, 80),
                      add<OneEquipmentPage>(context, fighter, part)});
    newImage(tab, "tab/equipment/" + std::string(nameOf(part)) + ".png").sized(80, 80).scaled(0.6F);
    addMultiTapListener(tab, [this, part](const Touch&) { select(part); });
}

void EquipmentsPage::select(EquipmentPart part) {
    for (const PartTab& tab : parts_) {
        // Each part has its own list, so comparing addresses is enough to find the chosen tab.
        const bool isSelected = &tab.list == &contents(part);
        tab.selected.isVisible = tab.list.isVisible = isSelected;
        tab.unselected.isVisible = !isSelected;
    }
}

} // namespace morvane
