#pragma once

#include "models/equipment.hpp"
#include "views/tab/tab_page.hpp"

namespace morvane {

// The owned equipment of one part, the highest level first: a page within the equipment page.
class OneEquipmentPage : public TabPage {
public:
    OneEquipmentPage(Group& parent, const Context& context, Fighter& fighter, EquipmentPart part);

    // After a piece was gained or lost.
    void resetEquipment();
    void reloadData() { list_.redraw(); }

private:
    void addEquipment(const Equipment& equipment);
    void drawRow(Group& row, const Equipment& equipment);
    void addIcon(Group& row, const Equipment& equipment);
    void addEquipButton(Group& row, const Equipment& equipment);

    EquipmentPart part_;
    TabList& list_;
    Text& emptyNote_;
};

} // namespace morvane
