#include "views/ui/popup.hpp"

#include "libraries/display/touch.hpp"
#include "platform/display/scene_manager.hpp"

namespace morvane {

Popup::Popup(Group& parent, const Context& context, const std::string& picture, float backdropAlpha)
    : View(parent, context), backdrop(add<Rectangle>(W, H, Black).faded(backdropAlpha)), card(add<Group>()),
      frame(newImage(card, picture)) {
    at(parent.toLocal({CENTER_X, CENTER_Y}));
    backdrop.isHitTestable = true;
    backdrop.swallowInput();
}

void Popup::addCloseArea(Point place, float side, Callback action) {
    newHitArea(card, side, side).at(place).onTap(action ? std::move(action) : [this] { hideOverlay(); });
}

Button& Popup::addCloseButton(Point place, Trigger trigger, Callback action) {
    const ButtonLook look{"btn/Small_blue_btn.png", {30, Fill::Silver2}};
    return card.add<Button>(look, tr("閉じる"))
        .at(place)
        .onPress(
            action ? std::move(action) : [this] { hideOverlay(); }, trigger);
}

Tween& Popup::popIn() {
    return card.scaled(0.01F).tween(150).scale(1).ease(Ease::OutBack);
}

void Popup::hideOverlay() {
    context.scenes.hideOverlay();
}

} // namespace morvane
