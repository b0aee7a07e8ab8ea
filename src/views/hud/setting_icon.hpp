#pragma once

#include "libraries/display/touch.hpp"
#include "views/navigator.hpp"
#include "views/view.hpp"

namespace morvane {

// The gear in the top left corner.
class SettingIconView : public View {
public:
    SettingIconView(Group& parent, const Context& context) : View(parent, context) {
        addAnyPhaseListener(newImage(*this, "setting/setting_icon.png").at(-275, -525),
                            [this] { this->context.navigator.showSetting(); });
    }
};

} // namespace morvane
