/*
 * Draws a captioned bar with its numbers, and leaves it to subclasses to set the value through
 * setValue.
 */
#include "views/hud/enemy_gauge.hpp"

#include "config/sheets/descriptors.hpp"
#include "libraries/format.hpp"
#include "platform/display/widgets/progress_bar.hpp"

namespace morvane {
namespace {

constexpr Size BarSize{314, 29};
constexpr float BarEndWidth = 13;

} // namespace

// The number is anchored by its right end at 314 / 2 - 10 = 147, so longer values grow leftwards,
// inside the bar.
EnemyGauge::EnemyGauge(Group& parent, const Context& context, const BarDescriptor& bar,
                       std::string_view caption, Fill captionFill)
    : View(parent, context), bar_(bar.addBar(*this, BarSize, BarEndWidth).at(0, -15).anchored(0.5F, 0)),
      value_(newLabel(*this, "", {.size = 20, .face = Face::Brush, .maxWidth = 200})
                 .at(BarSize.width / 2 - 10, 0)
                 .anchored(1, 0.5F)) {
    at(0, -450);
    newLabel(*this, tr(caption), {24, captionFill}).at(-100, -1);
}

void EnemyGauge::setValue(double left, double whole) {
    // The bar takes a fraction, so 30 of 120 gives 0.25. The whole must not be zero.
    bar_.setProgress(left / whole);
    value_.setText(formatText("%s/%s", formatNumber(left), formatNumber(whole)));
}

} // namespace morvane
