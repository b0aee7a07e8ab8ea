/*
 * Shows the time left as a bar and a number. Both show and update go through setTime, but update
 * also shakes and reddens the parent.
 */
#include "views/hud/fighter_hp.hpp"

#include "config/config.hpp"
#include "config/sheets/sheets.hpp"
#include "libraries/format.hpp"
#include "platform/core/random.hpp"
#include "platform/display/display.hpp"
#include "platform/display/shape.hpp"
#include "platform/display/widgets/progress_bar.hpp"
#include "views/ui/label.hpp"

#include <cmath>

namespace morvane {
namespace {

constexpr int WidestJolt = 15;

} // namespace

FighterHpView::FighterHpView(Group& parent)
    : Group(parent), bar_(fighter_hp_bar_image_config.addBar(*this, {200, 10}, 4).anchored(0.5F, 0)),
      time_(newLabel(*this, "", {.size = 24}).at(-140, 5)) {
    at(0, 15);
}

void FighterHpView::show(double timeLeft, double timeMax) {
    isVisible = true;
    setTime(timeLeft, timeMax);
}

// Does not make the gauge visible, so show has to come first.
void FighterHpView::update(double timeLeft, double timeMax) {
    setTime(timeLeft, timeMax);

    Group& battleView = *parent();
    const auto jolt = static_cast<float>(display().random().between(-WidestJolt, WidestJolt));
    // Returns to CENTER_X and not to where the jolt began, so jolts that overlap cannot push the
    // view off its place for good.
    battleView.tween(100).x(battleView.x + jolt).then([&battleView] { battleView.tween(100).x(CENTER_X); });
    // Added to the battle view, not to this small group, and removed once faded.
    battleView.add<Rectangle>(W, H, Color{1, 0, 0}).faded(0.3F).tween(300).alpha(0).thenRemove();
}

void FighterHpView::setTime(double timeLeft, double timeMax) {
    bar_.setProgress(timeLeft / timeMax);
    // Rounded up, so 0.2 left still reads 1, and 0 appears only when the time is out.
    time_.setText(formatText("%d/%d", std::ceil(timeLeft), timeMax));
}

} // namespace morvane
