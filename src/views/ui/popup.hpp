#pragma once

#include "platform/display/shape.hpp"
#include "views/ui/button.hpp"
#include "views/view.hpp"

namespace morvane {

// The frame that every popup is built on: a dark backdrop that swallows all input, and a card in the middle
// of the screen. Whatever the parent, the origin of the popup and of its card is the centre of the screen.
class Popup : public View {
public:
    Popup(Group& parent, const Context& context, const std::string& picture, float backdropAlpha = 0.9F);

protected:
    // A place given in content coordinates, on the card.
    static constexpr Point onCard(float contentX, float contentY) {
        return {contentX - CENTER_X, contentY - CENTER_Y};
    }
    // That far inside the top right corner of the picture, where its close mark is.
    Point cornerInset(float inset) const { return {frame.width() / 2 - inset, inset - frame.height() / 2}; }

    // Without an action these two hide the overlay.
    void addCloseArea(Point place, float side, Callback action = {});
    Button& addCloseButton(Point place, Trigger trigger = Trigger::Tap, Callback action = {});
    // The red button that does what the popup is for. Its label is translated here.
    Button& addConfirmButton(Point place, std::string_view label, Callback action);
    Tween& popIn();
    void hideOverlay();

    Rectangle& backdrop;
    Group& card; // everything that the player sees goes in here
    Image& frame;
};

} // namespace morvane
