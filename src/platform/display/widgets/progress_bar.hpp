#pragma once

#include "platform/display/node.hpp"
#include "platform/display/sheet.hpp"

namespace morvane {

// A strip of any length: two ends, and a middle that is stretched between them.
struct ThreeSlices {
    Frame left;
    Frame middle;
    Frame right;
};

struct BarSlices {
    ThreeSlices outer; // the track
    ThreeSlices inner; // the fill
};

// A gauge that fills from the left, placed by its anchor like an image. It starts empty, and a change shows
// at once.
class ProgressBar : public Chained<ProgressBar> {
public:
    ProgressBar(Group& parent, BarSlices slices, Size size, float endWidth)
        : Chained(parent), slices_(std::move(slices)), size_(size), endWidth_(endWidth) {}

    // From 0 to 1. Anything beyond is the nearer of the two, and what is no number is 0.
    void setProgress(double progress);
    float progress() const { return progress_; }

    void draw(Canvas& canvas, const Pen& pen) const override;

protected:
    Size size() const override { return size_; }

private:
    void drawStrip(Canvas& canvas, const Pen& pen, const ThreeSlices& slices, float share) const;

    BarSlices slices_;
    Size size_;
    float endWidth_;
    float progress_ = 0;
};

} // namespace morvane
