/*
 * Turns raw touches into the few gestures that the game listens for. The handlers return true in
 * every case, which keeps the touch from going further. `Bound` carries state from one touch event
 * to the next: the finger that holds the node, the scale to go back to and the running swell.
 */
#include "libraries/display/touch.hpp"

#include "config/config.hpp"
#include "platform/display/display.hpp"

namespace morvane {

namespace {

constexpr float PressedScale = 1.1F;
constexpr Milliseconds PressTime = 30;

// The touch listener behind `addBound`.
class Bound {
public:
    Bound(Node& node, Callback onRelease, std::function<void(bool)> onHold)
        : node_(node), onRelease_(std::move(onRelease)), onHold_(std::move(onHold)) {}

    bool operator()(const Touch& touch) {
        if (touch.phase == TouchPhase::Began) {
            take(touch.id);
        } else if (touch.id != finger_) {
            // Also taken when no finger holds the node, as an empty `finger_` differs from every
            // id. So a finger that has slid off does not press again by sliding back.
            node_.display().input().releaseFocus(touch.id);
        } else if (touch.phase == TouchPhase::Cancelled || !node_.contentBounds().contains(touch.point)) {
            letGo();
        } else if (touch.phase == TouchPhase::Ended) {
            // The hold is undone before the callback runs, and no member is used after it.
            letGo();
            onRelease_();
        }
        return true;
    }

private:
    void take(int finger) {
        // A second finger takes over from the first while the node is already swollen. Reading the
        // scale again then would make the swollen size the resting one, and a scale of 1 could
        // grow to 1.21.
        if (!finger_)
            restingScale_ = {node_.xScale, node_.yScale};
        finger_ = finger;
        node_.display().input().setFocus(finger, node_);
        swell_.cancel();
        const Point swollen = restingScale_ * PressedScale;
        swell_ = node_.tween(PressTime).xScale(swollen.x).yScale(swollen.y).task();
        if (onHold_)
            onHold_(true);
    }

    void letGo() {
        // Needs a finger in hold. `operator()` makes sure of it by comparing the id first.
        node_.display().input().releaseFocus(*finger_);
        finger_.reset();
        // The swell has to stop before the scale is put back, or its next step would overwrite it.
        swell_.cancel();
        node_.xScale = restingScale_.x;
        node_.yScale = restingScale_.y;
        if (onHold_)
            onHold_(false);
    }

    Node& node_;
    Callback onRelease_;
    std::function<void(bool)> onHold_;
    std::optional<int> finger_;
    Point restingScale_;
    Task swell_;
};

} // namespace

Task addBeganListener(Node& node, Callback onBegan) {
    return node.onTouch([onBegan = std::move(onBegan)](const Touch& touch) {
        if (touch.phase == TouchPhase::Began)
            onBegan();
        return true;
    });
}

Task addAnyPhaseListener(Node& node, Callback onTouched) {
    return node.onTouch([onTouched = std::move(onTouched)](const Touch& touch) {
        // A single drag calls this many times, once for each move, so the callback must bear being
        // repeated.
        if (touch.phase != TouchPhase::Cancelled)
            onTouched();
        return true;
    });
}

Task addMultiTapListener(Node& node, std::function<void(const Touch&)> onTap) {
    // Finger numbers are used again, so a touch is known by its number and where it began.
    return node.onTouch(
        [onTap = std::move(onTap), began = std::optional<Touch>()](const Touch& touch) mutable {
            if (touch.phase == TouchPhase::Began) {
                // A later finger replaces an earlier one: if finger 2 comes down while finger 1 is
                // still there, lifting finger 1 does nothing and lifting finger 2 taps.
                began = touch;
            } else if (touch.phase != TouchPhase::Moved && began && began->id == touch.id &&
                       began->start == touch.start) {
                began.reset();
                if (touch.phase == TouchPhase::Ended)
                    onTap(touch);
            }
            return true;
        });
}

Task addBound(Node& node, Callback onRelease, std::function<void(bool)> onHold) {
    return node.onTouch(Bound(node, std::move(onRelease), std::move(onHold)));
}

Rectangle& newHitArea(Group& parent, float width, float height) {
    Rectangle& area = parent.add<Rectangle>(width, height).faded(HitTestAlpha);
    area.isHitTestable = true;
    return area;
}

Rectangle& newBlocker(Group& parent) {
    Rectangle& blocker = newHitArea(parent, W, H).at(parent.toLocal({CENTER_X, CENTER_Y}));
    blocker.swallowInput();
    return blocker;
}

} // namespace morvane
