#pragma once

#include "views/tab/tab_layout.hpp"
#include "views/view.hpp"

namespace morvane {

class Sprite;
class Text;

// The tint of a control of the bar that the player has not yet earned.
inline constexpr Color GreyedTint = Color::gray(100.0F / 255);

// One of the five tabs along the bottom edge, centred on its origin. It starts with the inactive look.
class IndexTab : public View {
public:
    IndexTab(Group& parent, const Context& context, Tab id, Callback onTouched);

    void toActive();
    void toInactive();
    void updateBadge(bool isUpdate) { attention_.isVisible = isUpdate; }

    // A greyed tab ignores touches.
    void toBlack();
    void toWhite();
    bool isBlack() const { return isBlack_; }

private:
    Image& plate_;
    Sprite& icon_;
    Text& name_;
    Image& attention_;
    bool isBlack_ = false;
};

} // namespace morvane
