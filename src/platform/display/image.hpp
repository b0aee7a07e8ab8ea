#pragma once

#include "platform/display/node.hpp"
#include "platform/display/sheet.hpp"

namespace morvane {

// A picture or one frame of a sheet, at its own size unless it is given another.
class Image : public Chained<Image> {
public:
    Image(Group& parent, const std::string& path);
    Image(Group& parent, Frame frame) : Chained(parent), frame_(std::move(frame)) {}

    Image& sized(float newWidth, float newHeight);
    void setPicture(const std::string& path);
    void setFrame(Frame frame) { frame_ = std::move(frame); }

    void draw(Canvas& canvas, const Pen& pen) const override { frame_.draw(canvas, pen, bounds()); }

protected:
    Size size() const override { return size_.value_or(frame_.size); }

private:
    Frame frame_;
    std::optional<Size> size_;
};

} // namespace morvane
