#pragma once

#include "views/ui/popup.hpp"

namespace morvane {

// Shows the jewels that a rebirth would bring, and asks the player to confirm it.
class TenseiPopup : public Popup {
public:
    static constexpr std::string_view SceneName = "scenes/popup_tensei";

    TenseiPopup(Group& parent, const Context& context);

private:
    void addRewardLine();
    void confirm();

    double jewels_;
};

} // namespace morvane
