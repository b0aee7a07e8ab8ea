#pragma once

#include "views/view.hpp"

namespace morvane {

class Rectangle;

// What the tabs of the encyclopedia share: an index that gives way to one page at a time. Places are in
// content coordinates.
class ZukanTab : public View {
public:
    ZukanTab(Group& parent, const Context& context) : View(parent, context), index(add<Group>()) {}

protected:
    static constexpr Rect IndexBox{0, 240, W, H - 70};

    // Hides the index behind an empty page, whose back button brings it back.
    Group& openPage(const std::string& background);
    // The button's face is part of the page's background.
    Rectangle& addReplayButton(Group& page, Point place, Size size);

    Group& index;
};

} // namespace morvane
