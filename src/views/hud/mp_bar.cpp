/*
 * Lays out the MP gauge once, with a bar, an icon and two texts, then rewrites the figures from a
 * Fighter on each showOrUpdate(), which also decides whether the group shows at all.
 */
#include "views/hud/mp_bar.hpp"

#include "config/config.hpp"
#include "config/sheets/sheets.hpp"
#include "libraries/format.hpp"
#include "models/fighter.hpp"
#include "platform/display/image.hpp"
#include "platform/display/widgets/progress_bar.hpp"
#include "views/hud/mp_lettering.hpp"

namespace morvane {
namespace {

constexpr Size BarSize{250, 17};
constexpr float BarEndWidth = 14;
// The recovery figure ends at this x and "min" begins there, so an amount of 1.5 reads as
// "1.50/min".
constexpr float UnitLeft = 215;

} // namespace

MpBarView::MpBarView(Group& parent)
    : Group(parent), bar_(mp_bar_config.addBar(*this, BarSize, BarEndWidth)),
      value_(newMpLabel(*this, 20, 110).at(-BarSize.width / 2 - 42, 0).anchored(1, 0.5F)),
      recovery_(newLabel(*this, "", {.size = 20, .face = Face::Brush, .maxWidth = 80})
                    .at(UnitLeft, 0)
                    .anchored(1, 0.5F)) {
    at(CENTER_X, 190);
    add<Image>(mp_bar_config.frame(display(), "メーターアイコン")).at(-BarSize.width / 2 - 20, 0);
    newLabel(*this, "min", {.size = 20}).at(UnitLeft, 0).anchored(0, 0.5F);
}

void MpBarView::showOrUpdate(const Fighter& fighter) {
    const double max = fighter.getMpMax();
    // Set again at each update, so a gauge put away by hide() can come back here.
    isVisible = fighter.mp >= 0 && max > 0;
    bar_.setProgress(fighter.mp / max);
    value_.setText(formatText("%s/%s", formatNumber(fighter.mp), formatNumber(max)));
    recovery_.setText(formatText("%.2f/", fighter.getMpRecoverAmount()));
}

} // namespace morvane
