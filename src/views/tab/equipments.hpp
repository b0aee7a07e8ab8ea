#pragma once

#include "views/tab/one_equipment.hpp"

namespace morvane {

// The page of owned equipment: a row of part tabs over one list for each part.
class EquipmentsPage : public TabPage {
public:
    EquipmentsPage(Group& parent, const Context& context, Fighter& fighter);

    OneEquipmentPage& contents(EquipmentPart part) const;
    // Until the player has closed it once.
    void showTutorial();

private:
    struct PartTab {
        Image& selected;
        Image& unselected;
        OneEquipmentPage& list;
    };

    void addPart(EquipmentPart part);
    void select(EquipmentPart part);

    std::vector<PartTab> parts_;
};

} // namespace morvane
