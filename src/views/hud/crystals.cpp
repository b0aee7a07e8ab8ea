/*
 * Shows a crystal with its amount, which stays empty until the first update.
 */
#include "views/hud/crystals.hpp"

#include "libraries/format.hpp"
#include "views/ui/label.hpp"
#include "views/view.hpp"

namespace morvane {

CrystalsView::CrystalsView(Group& parent)
    : Group(parent), amount_(newLabel(*this, "", {.size = 24, .face = Face::Brush, .maxWidth = 110})
                                 .at(25, 3)
                                 .anchored(0, 0.5F)) {
    // The same point as the target in FloatingCrystalsView; move both together or the crystals
    // land beside the counter.
    at(180, -525);
    newImage(*this, "crystal.png");
}

void CrystalsView::update(double crystals) {
    amount_.setText(formatNumber(crystals));
}

} // namespace morvane
