/*
 * Lays a blocker over the screen, which timerDelete() takes away again after the given time.
 */
#include "views/hud/tap_filter.hpp"

#include "libraries/display/touch.hpp"

namespace morvane {

TapFilterView::TapFilterView(Group& parent) : Group(parent) {
    newBlocker(*this);
}

void TapFilterView::timerDelete(Milliseconds time) {
    after(time, [this] { remove(); });
}

} // namespace morvane
