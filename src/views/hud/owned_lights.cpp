/*
 * Shows the amount of lights and, for a gain that the throttle lets through, pulses the picture
 * and floats a short-lived "+" label up from the amount.
 */
#include "views/hud/owned_lights.hpp"

#include "libraries/format.hpp"
#include "platform/display/display.hpp"
#include "views/ui/label.hpp"
#include "views/view.hpp"

namespace morvane {
namespace {

constexpr Lettering Amount{28, Fill::Yellow1, Face::Brush};
constexpr Milliseconds GainGap = 300;

} // namespace

OwnedLightsView::OwnedLightsView(Group& parent)
    : Group(parent), picture_(newImage(*this, "owned_lights.png")),
      amount_(newLabel(*this, "", Amount).at(30, 4).anchored(0, 0.5F)), throttle_(display().clock()) {
    at(-50, -400);
}

void OwnedLightsView::update(double lights, double diff) {
    amount_.setText(formatNumber(lights));
    if (throttle_.pass(GainGap) && diff > 0)
        showGain(diff);
}

void OwnedLightsView::showGain(double diff) {
    // A pulse still running is left to finish, so close gains don't stack tweens on the scale.
    if (!movingLights_.isActive())
        movingLights_ = picture_.tween(500).scale(1.2F).ease(Ease::ContinuousLoop).times(2).task();

    Text& gain = newLabel(*this, "+" + formatNumber(diff), Amount);
    gain.at(amount_.x + amount_.width() / 2, amount_.y - 20).anchored(0, 0.5F);
    // The fade fills the last 100 ms of the 500 ms rise, after which the label is removed.
    gain.tween(100).delay(400).alpha(0);
    gain.tween(500).y(gain.y - 20).thenRemove();
}

} // namespace morvane
