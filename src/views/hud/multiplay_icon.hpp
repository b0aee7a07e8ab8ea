#pragma once

#include "libraries/display/touch.hpp"
#include "views/popups/popup_tutorial.hpp"

namespace morvane {

// Opens the page that announces the war of the kingdoms.
class MultiplayIconView : public View {
public:
    MultiplayIconView(Group& parent, const Context& context) : View(parent, context) {
        Image& icon = newImage(*this, "multiplay/icon.png").at(-200, -525);
        PopupTutorialView& help = add<PopupTutorialView>(context, context.fighter);
        addBeganListener(icon, [&help] { help.show(TutorialType::Multiplay, true); });
    }
};

} // namespace morvane
