/*
 * Shows the figure of a hit, which pops up, tilts and fades away by itself, so the caller keeps no
 * handle to it.
 */
#include "views/battlefield/damage.hpp"

#include "libraries/format.hpp"
#include "platform/core/random.hpp"
#include "platform/display/display.hpp"
#include "views/ui/label.hpp"

namespace morvane {

namespace {

constexpr Milliseconds Interval = 60;
constexpr Point Place{0, -150};

} // namespace

void showDamage(Group& battleView, Throttle& throttle, double amount) {
    // Tested before the random draws and the label, so a hit that is held back leaves nothing
    // behind.
    if (!throttle.pass(Interval))
        return;
    const auto jitter = [&] { return static_cast<float>(battleView.display().random().between(-10, 10)); };
    const float tilt = jitter();
    const Point offset{jitter(), jitter()};

    Text& number =
        newLabel(battleView, formatNumber(amount), {.size = 50, .fill = Fill::Yellow2, .face = Face::Brush});
    // Unseen for 200 ms, full size at 400 ms, faded out and removed at 600 ms.
    number.at(Place).scaled(0.01F).faded(0);
    number.tween(200).delay(200).scale(1).alpha(1).rotation(tilt).to(Place + offset).ease(Ease::OutBack);
    number.tween(200).delay(400).alpha(0).thenRemove();
}

} // namespace morvane
