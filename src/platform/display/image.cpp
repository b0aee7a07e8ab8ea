/*
 * Loads the picture through the display's textures and keeps a size given by hand in its own
 * field, so changing the picture later does not reset it.
 */
#include "platform/display/image.hpp"

#include "platform/display/display.hpp"

namespace morvane {

Image::Image(Group& parent, const std::string& path) : Chained(parent) {
    setPicture(path);
}

Image& Image::sized(float newWidth, float newHeight) {
    size_ = {newWidth, newHeight};
    return *this;
}

void Image::setPicture(const std::string& path) {
    frame_ = Frame(display().textures().load(path));
}

} // namespace morvane
