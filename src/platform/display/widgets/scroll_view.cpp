/*
 * Turns touches and the wheel into an offset that moves the content group. A drag scrolls directly
 * as its finger moves, while flings and wheel turns set a glide that step() plays out frame by
 * frame. Both go through scrollBy() to scrollTo(), which keeps the offset in range. A new drag
 * stops the glide, and the wheel is ignored while a drag is held.
 */
#include "platform/display/widgets/scroll_view.hpp"

#include "platform/display/display.hpp"
#include "platform/display/shape.hpp"

#include <cmath>
#include <utility>

namespace morvane {

namespace {

// How far a finger goes before its press becomes a drag.
constexpr float DragSlop = 12;
// These two times also tell a fling's glide from the wheel's, so they must differ.
constexpr float FlingTime = 325;
constexpr float WheelTime = 50;
// A fling's speed is that of about the last this many milliseconds of the drag.
constexpr float VelocityMemory = 30;
// In points a millisecond. A touch on a view that flies faster than this stops it, and presses nothing.
constexpr float SlowestFling = 0.15F;
constexpr float FastestFling = 6;
// A glide approaches its end ever more slowly, so the last half point is taken in one step.
constexpr float RestingDistance = 0.5F;

constexpr float ScrollBarWidth = 5;
constexpr float ShortestScrollBar = 30;

// Two short frames cover the same share as one long one, so the motion does not depend on the
// frame rate. For 16 ms and a constant of 50 it is about 0.27.
float shareAfter(float elapsed, float timeConstant) {
    return 1 - std::exp(-elapsed / timeConstant);
}

} // namespace

ScrollView::ScrollView(Group& parent, const Rect& box, float scrollHeight)
    : Container(parent, box.width(), box.height()), content_(add<Group>().at(bounds().left, bounds().top)),
      scrollHeight_(scrollHeight) {
    at(box.center());
    swallowInput();
    watchTouches([this](const Touch& touch) { follow(touch); });
    onWheel([this](float distance) {
        turnWheel(distance);
        return true;
    });
    everyFrame([this](Milliseconds elapsed) { step(static_cast<float>(elapsed)); });
}

void ScrollView::scrollTo(float offset) {
    offset_ = std::clamp(offset, 0.0F, maxOffset());
    content_.y = bounds().top - offset_;
    onScroll();
}

void ScrollView::setIsLocked(bool isLocked) {
    isLocked_ = isLocked;
    // Ends what the player has under way; scrollTo() still works on a locked view.
    if (isLocked) {
        drag_.reset();
        glide_ = {};
    }
}

void ScrollView::addScrollBar() {
    scrollBar_ = &add<Rectangle>(ScrollBarWidth, 0, Color::gray(1, 0.55F)).rounded(ScrollBarWidth / 2);
    scrollBar_->at(bounds().right - ScrollBarWidth, 0).anchored(0.5F, 0).faded(0);
}

float ScrollView::contentHeight() const {
    return std::max(scrollHeight_, content_.bounds().bottom);
}

bool ScrollView::hit(Point local, std::vector<Node*>& hits) {
    // The result is ignored, because the whole box counts as hit, even where the content has a
    // gap.
    Container::hit(local, hits);
    return bounds().contains(local);
}

float ScrollView::maxOffset() const {
    return std::max(contentHeight() - extent.height, 0.0F);
}

void ScrollView::follow(const Touch& touch) {
    if (touch.phase == TouchPhase::Began)
        return beginDrag(touch);
    if (!drag_ || drag_->finger != touch.id)
        return;
    if (touch.phase == TouchPhase::Moved)
        return moveDrag(touch);
    // A glide starts at its distance divided by its time constant, so multiplying by the time
    // keeps the finger's speed: 1 point a millisecond gives 325 points.
    if (touch.phase == TouchPhase::Ended && std::abs(drag_->velocity) > SlowestFling)
        glide_ = {std::clamp(drag_->velocity, -FastestFling, FastestFling) * FlingTime, FlingTime};
    drag_.reset();
}

void ScrollView::beginDrag(const Touch& touch) {
    // A second finger may replace one that is still within the slop, but not one that is
    // scrolling.
    if (isLocked_ || (drag_ && drag_->isScrolling) || maxOffset() == 0)
        return;
    drag_ = Drag{touch.id, toLocal(touch.point).y};
    const Glide stopped = std::exchange(glide_, {});
    // The distance left shows the present speed: more than 0.15 * 325 = 48.75 points means faster
    // than the slowest fling.
    if (stopped.timeConstant == FlingTime && std::abs(stopped.distance) > SlowestFling * FlingTime)
        takeOver();
}

void ScrollView::moveDrag(const Touch& touch) {
    const float fingerY = toLocal(touch.point).y;
    if (!drag_->isScrolling) {
        // From 100, a finger at 110 does nothing yet. At 115 the start moves to 112, and the
        // content follows by 3.
        if (std::abs(fingerY - drag_->lastY) <= DragSlop)
            return;
        // The slop is not scrolled, so the content starts without a jump.
        drag_->lastY += std::copysign(DragSlop, fingerY - drag_->lastY);
    }
    const float distance = std::exchange(drag_->lastY, fingerY) - fingerY;
    drag_->movedThisFrame += distance;
    if (!drag_->isScrolling)
        takeOver();
    scrollBy(distance);
}

void ScrollView::takeOver() {
    drag_->isScrolling = true;
    display().input().steal(drag_->finger, *this);
}

void ScrollView::turnWheel(float distance) {
    // Turns of the wheel add up: 30 still to go and 40 more make 70. What is left of a fling is
    // dropped.
    if (!isLocked_ && !drag_)
        glide_ = {distance + (glide_.timeConstant == WheelTime ? glide_.distance : 0), WheelTime};
}

void ScrollView::step(float elapsed) {
    if (drag_ && elapsed > 0) {
        // Moves are summed over the frame, since several may come in one. A finger at rest adds
        // zeros, so its speed fades and letting go then starts no fling.
        const float velocity = std::exchange(drag_->movedThisFrame, 0.0F) / elapsed;
        drag_->velocity = mix(drag_->velocity, velocity, shareAfter(elapsed, VelocityMemory));
    }
    if (glide_.distance == 0)
        return;
    const bool isLastStep = std::abs(glide_.distance) < RestingDistance;
    const float distance = glide_.distance * (isLastStep ? 1 : shareAfter(elapsed, glide_.timeConstant));
    const float target = offset_ + distance;
    glide_.distance -= distance;
    scrollBy(distance);
    // The offset misses its target when scrollTo() has clamped it, so a glide ends at the edge.
    if (offset_ != target)
        glide_ = {};
}

void ScrollView::scrollBy(float distance) {
    scrollTo(offset_ + distance);
    // Without this check, flashScrollBar() would divide by zero.
    if (scrollBar_ && maxOffset() > 0)
        flashScrollBar();
}

void ScrollView::flashScrollBar() {
    // The bar's share of the view is the view's share of the content: 300 of 1200 gives 75. For
    // 6000 it would be 15, so the minimum of 30 holds.
    const float length = std::max(extent.height * extent.height / contentHeight(), ShortestScrollBar);
    scrollBar_->extent.height = length;
    scrollBar_->y = bounds().top + (extent.height - length) * offset_ / maxOffset();
    scrollBar_->alpha = 1;
    // An earlier fade would otherwise go on and hide the bar while the view still moves.
    scrollBar_->cancelTweens();
    scrollBar_->tween(250).delay(350).alpha(0);
}

} // namespace morvane
