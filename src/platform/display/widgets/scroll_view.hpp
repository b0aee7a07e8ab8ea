#pragma once

#include "platform/display/group.hpp"

namespace morvane {

class Rectangle;

// A window on something taller, moved up and down by a finger, a fling or the wheel. It has no background and
// does not bounce. A drag that begins on a button inside it cancels the press, and nothing that lands on it
// reaches what lies behind.
//
//     auto& view = add<ScrollView>(Rect::at({90, 370}, {460, 300}));
//     view.content().add<Text>(story, style).anchored(0, 0);
class ScrollView : public Container {
public:
    // The box is in the parent's coordinates. The view scrolls to the bottom of its content, or over
    // `scrollHeight` if that is more.
    ScrollView(Group& parent, const Rect& box, float scrollHeight = 0);

    // Its origin is the top left corner of what scrolls.
    Group& content() const { return content_; }

    // How far the content has been moved up.
    float offset() const { return offset_; }
    void scrollTo(float offset);
    // A locked view does not scroll for the player; what is in it can still be pressed.
    void setIsLocked(bool isLocked);
    // A thin bar at the right edge, seen only while the view moves.
    void addScrollBar();

protected:
    virtual float contentHeight() const;
    virtual void onScroll() {}
    bool hit(Point local, std::vector<Node*>& hits) override;

private:
    struct Drag {
        int finger;
        float lastY;
        bool isScrolling = false;
        float movedThisFrame = 0;
        float velocity = 0; // points a millisecond
    };

    // The distance still to go, of which 1/e is left after each `timeConstant`.
    struct Glide {
        float distance = 0;
        float timeConstant = 1;
    };

    float maxOffset() const;
    void follow(const Touch& touch);
    void beginDrag(const Touch& touch);
    void moveDrag(const Touch& touch);
    void takeOver();
    void turnWheel(float distance);
    void step(float elapsed);
    void scrollBy(float distance);
    void flashScrollBar();

    Group& content_;
    Rectangle* scrollBar_ = nullptr;
    float scrollHeight_;
    float offset_ = 0;
    bool isLocked_ = false;
    std::optional<Drag> drag_;
    Glide glide_;
};

} // namespace morvane
