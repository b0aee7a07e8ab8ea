#pragma once

#include "views/ui/popup.hpp"

namespace morvane {

// The two switches, and the ways to the review request, to sharing and to the makers' other apps.
class SettingPopup : public Popup {
public:
    static constexpr std::string_view SceneName = "scenes/popup_setting";

    SettingPopup(Group& parent, const Context& context);

private:
    void addSwitch(float rowY, std::string_view label, bool& isOn);
    void addButton(float rowY, std::string_view label, Callback action);
};

} // namespace morvane
