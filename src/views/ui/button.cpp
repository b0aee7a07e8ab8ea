/*
 * Builds a button from a picture and a label, and connects its touches. One watcher tints the
 * face, while a listener chosen by the trigger runs the action. Both read isEnabled at the time of
 * the touch, so it may change after onPress.
 */
#include "views/ui/button.hpp"

#include "libraries/display/touch.hpp"
#include "views/view.hpp"

namespace morvane {

namespace {

constexpr Color PressedTint = Color::gray(0.75F);
constexpr float LabelMargin = 12;

Lettering fitted(Lettering lettering, const Image& face) {
    // Zero means that no limit was given. A stretched picture 200 wide then leaves the label 176,
    // which is why face must be built before label.
    if (lettering.maxWidth == 0)
        lettering.maxWidth = std::max(face.boundsInParent().width() - 2 * LabelMargin, 0.0F);
    return lettering;
}

} // namespace

Button::Button(Group& parent, const ButtonLook& look, std::string text)
    : Chained(parent), face(newImage(*this, look.picture).scaled(look.stretch.x, look.stretch.y)),
      label(newLabel(*this, std::move(text), fitted(look.lettering, face)).at(look.labelAt)) {
    swallowInput();
}

Button& Button::onPress(Callback action, Trigger trigger) {
    watchTouches([this](const Touch& touch) {
        const bool isDown = touch.phase == TouchPhase::Began || touch.phase == TouchPhase::Moved;
        // Sliding off the button clears the tint, and sliding back restores it.
        face.tint = isEnabled && isDown && contentBounds().contains(touch.point) ? PressedTint : White;
    });
    const auto act = [this, action = std::move(action)] {
        if (isEnabled)
            action();
    };
    if (trigger == Trigger::Tap)
        onTap(act);
    else if (trigger == Trigger::Began)
        addBeganListener(*this, act);
    else
        addMultiTapListener(*this, [act](const Touch&) { act(); });
    return *this;
}

// While the button is disabled, a tap does not complete the cue.
Cue pressed(Button& button) {
    return until([&button](Callback done) { button.onPress(std::move(done)); });
}

} // namespace morvane
