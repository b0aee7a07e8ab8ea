#include "platform/display/widgets/progress_bar.hpp"

namespace morvane {

namespace {

// Stretched, a frame's outer half pixels blend with the gap around it in the sheet, and would show as seams.
Frame trimmedForJoining(Frame slice) {
    const float halfPixel = slice.texture ? 0.5F / slice.texture->size().width : 0;
    slice.uv.left += halfPixel;
    slice.uv.right -= halfPixel;
    return slice;
}

} // namespace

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
    trimmedForJoining(slices.left).draw(canvas, pen, {box.left, box.top, middleLeft, box.bottom});
    trimmedForJoining(slices.middle).draw(canvas, pen, {middleLeft, box.top, middleRight, box.bottom});
    trimmedForJoining(slices.right)
        .draw(canvas, pen, {middleRight, box.top, middleRight + endWidth_, box.bottom});
}

} // namespace morvane
