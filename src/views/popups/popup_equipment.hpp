#pragma once

#include "models/equipment.hpp"
#include "views/popups/possession_popup.hpp"

namespace morvane {

// One piece of equipment over the rays of its rarity.
class EquipmentPopup : public PossessionPopup {
public:
    static constexpr std::string_view SceneName = "scenes/popup_equipment";

    // With `onSold` the piece is up for sale; without, it is a find.
    EquipmentPopup(Group& parent, const Context& context, Equipment equipment, Callback onSold = {});

private:
    void addDetails();
    void offerSale();

    Equipment equipment_;
    Callback onSold_;
};

} // namespace morvane
