/*
 * Swaps the index for a page and back: `openPage` hides the index and returns a page with a
 * background, and its back image shows the index again before removing the page. `addReplayButton`
 * returns the hit area, so the caller attaches the handler.
 */
#include "views/zukan/zukan_tab.hpp"

#include "libraries/display/touch.hpp"
#include "views/ui/label.hpp"

namespace morvane {

Group& ZukanTab::openPage(const std::string& background) {
    index.isVisible = false;
    Group& page = add<Group>();
    newImage(page, background).at(CENTER_X, CENTER_Y + 80);
    newImage(page, "zukan/back.jpg").at(64.5F, 68).onTap([this, &page] {
        index.isVisible = true;
        page.remove();
    });
    return page;
}

Rectangle& ZukanTab::addReplayButton(Group& page, Point place, Size size) {
    Rectangle& button = newHitArea(page, size.width, size.height).at(place);
    newLabel(page, tr("演出"), {30}).at(place);
    return button;
}

} // namespace morvane
