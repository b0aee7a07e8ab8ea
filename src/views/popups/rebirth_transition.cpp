/*
 * Performs a rebirth as one script, started by the constructor behind an input blocker. The script
 * resets the fighter, fades to white, changes the screen under the white, fades back and removes
 * the view.
 */
#include "views/popups/rebirth_transition.hpp"

#include "libraries/anim/anim.hpp"
#include "libraries/display/touch.hpp"
#include "models/fighter.hpp"
#include "platform/core/random.hpp"
#include "views/navigator.hpp"

namespace morvane {

namespace {

constexpr int Sides = 4;
constexpr int LightsPerSide = 100;
constexpr float Margin = 100;

} // namespace

RebirthTransition::RebirthTransition(Group& parent, const Context& context, double jewels, Style style)
    : View(parent, context) {
    newBlocker(*this);
    run(perform(jewels, style));
}

Script RebirthTransition::perform(double jewels, Style style) {
    if (style == Style::Ceremony) {
        co_await wait(1000);
        play("tensei.mp3");
        gatherLights();
    }
    // The jewels came in as an argument, so the sum handed on below does not depend on what this
    // call resets.
    context.fighter.tensei();

    Rectangle& white = newCover(*this, White, 0);
    co_await white.tween(1000).alpha(1).delay(800);
    // Reached only once the white is fully opaque, so the change of screens is not seen.
    context.navigator.gotoSelectOcho(jewels);
    co_await white.tween(1000).alpha(0).delay(1000);
    remove();
}

void RebirthTransition::gatherLights() {
    for (int i = 0; i < Sides * LightsPerSide; ++i) {
        Image& light = newImage(*this, "item/light.png").at(pickPlaceOutside(i / LightsPerSide));
        // A draw of 1 gives a delay of 990 ms and a flight of 995, a draw of 100 gives 0 and 500.
        // Every light is therefore gone within two seconds.
        const Milliseconds delay = 1000 - 10 * random().between(1, 100);
        const Milliseconds time = 1000 - 5 * random().between(1, 100);
        light.tween(time).to({CENTER_X, CENTER_Y}).delay(delay).thenRemove();
    }
}

// The sides go round from the left by way of the bottom.
Point RebirthTransition::pickPlaceOutside(int side) const {
    const float anyX = randomBetween(0, W);
    const float anyY = randomBetween(0, H);
    const Point places[Sides] = {{-Margin, anyY}, {anyX, H + Margin}, {W + Margin, anyY}, {anyX, -Margin}};
    return places[side];
}

} // namespace morvane
