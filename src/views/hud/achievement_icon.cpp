/*
 * Shows an icon that opens the achievements when touched, with an attention mark that starts
 * hidden.
 */
#include "views/hud/achievement_icon.hpp"

#include "libraries/display/touch.hpp"
#include "views/navigator.hpp"

namespace morvane {

AchievementIconView::AchievementIconView(Group& parent, const Context& context)
    : View(parent, context), attention_(newImage(*this, "attention.png").at(-250, -475).hidden()) {
    Image& icon = newImage(*this, "zukan/zukan_icon.png").at(-275, -450);
    // The mark was created first, in the initializer list, so the icon must go behind it.
    icon.toBack();
    addAnyPhaseListener(icon, [this] { this->context.navigator.showAchievements(); });
}

} // namespace morvane
