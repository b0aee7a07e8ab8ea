/*
 * Slides the tab panel up over the deck and down again. indexTab_ and isShown_ together hold the
 * state: neither at rest, only the tab while rising, both when open, only isShown_ while falling.
 * slideDown refuses a rising panel and slideUp a falling one.
 */
#include "views/tab/page_panel.hpp"

#include "libraries/display/touch.hpp"

namespace morvane {

namespace {

constexpr float RestingY = 500;
// In content coordinates.
constexpr Rect CloseArea{540, CENTER_Y + 50, W, CENTER_Y + 105};

} // namespace

PagePanel::PagePanel(Group& parent, Node& deck, Callback onClose)
    : Group(parent), pages(add<Group>()), adButtons(add<Group>()), deck_(deck) {
    Image& background = newImage(*this, "tab/tab_background.png").anchored(0, 0);
    background.toBack();
    addMultiTapListener(background, [onClose = std::move(onClose)](const Touch& touch) {
        if (CloseArea.contains(touch.point))
            onClose();
    });
    swallowInput();
    reset();
}

void PagePanel::toggle(Tab tab) {
    if (!indexTab_)
        slideUp(tab);
    else if (indexTab_ == tab)
        slideDown();
    else
        indexTab_ = tab;
}

void PagePanel::slideUp(Tab tab) {
    if (isShown_)
        return;
    indexTab_ = tab;
    isVisible = true;
    tween(100).y(0).then([this] {
        isShown_ = true;
        // The deck goes only once the panel has covered it, and slideDown brings it back before
        // the panel moves.
        deck_.isVisible = false;
    });
}

void PagePanel::slideDown() {
    if (!isShown_ || !indexTab_)
        return;
    indexTab_.reset();
    deck_.isVisible = true;
    tween(150).y(RestingY).then([this] { reset(); });
}

void PagePanel::reset() {
    // A slide still under way would go on moving y after it is set below.
    cancelTweens();
    indexTab_.reset();
    isShown_ = false;
    deck_.isVisible = true;
    // Down there it would only be drawn to be covered.
    isVisible = false;
    y = RestingY;
}

} // namespace morvane
