/*
 * Builds the frame of a popup, with the backdrop added first so that the card lies over it. By
 * default closing hides the scene manager's overlay, so a popup shown in another way has to pass
 * its own action.
 */
#include "views/ui/popup.hpp"

#include "libraries/display/touch.hpp"
#include "platform/display/scene_manager.hpp"

namespace morvane {

Popup::Popup(Group& parent, const Context& context, const std::string& picture, float backdropAlpha)
    : View(parent, context), backdrop(add<Rectangle>(W, H, Black).faded(backdropAlpha)), card(add<Group>()),
      frame(newImage(card, picture)) {
    // The centre is converted into the parent's coordinates, so a shifted parent does not move the
    // popup.
    at(parent.toLocal({CENTER_X, CENTER_Y}));
    backdrop.isHitTestable = true;
    backdrop.swallowInput();
}

void Popup::addCloseArea(Point place, float side, Callback action) {
    newHitArea(card, side, side).at(place).onTap(action ? std::move(action) : [this] { hideOverlay(); });
}

Button& Popup::addCloseButton(Point place, Trigger trigger, Callback action) {
    const ButtonLook look{"btn/Small_blue_btn.png", {30, Fill::Silver2}, {0, -4}};
    return card.add<Button>(look, tr("閉じる"))
        .at(place)
        .onPress(
            action ? std::move(action) : [this] { hideOverlay(); }, trigger);
}

Button& Popup::addConfirmButton(Point place, std::string_view label, Callback action) {
    const ButtonLook look{"btn/medium_red_btn.png", {32, Fill::Yellow2}, {0, -2}};
    return card.add<Button>(look, tr(label)).at(place).onPress(std::move(action));
}

Tween& Popup::popIn() {
    // The card starts at a hundredth of its size and briefly overshoots full size before settling;
    // the backdrop is not scaled.
    return card.scaled(0.01F).tween(150).scale(1).ease(Ease::OutBack);
}

void Popup::hideOverlay() {
    context.scenes.hideOverlay();
}

} // namespace morvane
