#include "platform/display/widgets/progress_bar.hpp"

namespace morvane {

void ProgressBar::setProgress(double progress) {
    progress_ = progress > 0 ? static_cast<float>(std::min(progress, 1.0)) : 0;
}

void ProgressBar::draw(Canvas& canvas, const Pen& pen) const {
    drawStrip(canvas, pen, slices_.outer, 1);
    if (progress_ > 0)
        drawStrip(canvas, pen, slices_.inner, progress_);
}

// The ends keep their width, so that the fill always sits in the track; the share is that of the middle.
void ProgressBar::drawStrip(Canvas& canvas, const Pen& pen, const ThreeSlices& slices, float share) const {
    const Rect box = bounds();
    const float middleLeft = box.left + endWidth_;
    const float middleRight = middleLeft + (box.width() - 2 * endWidth_) * share;
    slices.left.draw(canvas, pen, {box.left, box.top, middleLeft, box.bottom});
    slices.right.draw(canvas, pen, {middleRight, box.top, middleRight + endWidth_, box.bottom});

    // Only the centre column is stretched: at its edges the frame would blend into the gap around it.
    Frame middle = slices.middle;
    middle.uv.left = middle.uv.right = middle.uv.center().x;
    middle.draw(canvas, pen, {middleLeft, box.top, middleRight, box.bottom});
}

} // namespace morvane
