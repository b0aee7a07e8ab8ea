#pragma once

#include "image.hpp"

#include <array>
#include <string>

namespace morvane::bake {

/// A rendered source: its pixels, and where they lie in the untrimmed picture.
struct Sprite {
    Image image;
    Rect area;
};

/// Everything that decides the pixels of one picture, frame or skeleton part.
struct Source {
    std::string name;   ///< For error messages and contact sheets.
    std::string markup; ///< Composed SVG content.
    std::array<double, 4> view{};
    Size size;
    int oversample = 1;
    bool trim = false;

    std::string digest() const;
    Sprite render() const;
};

} // namespace morvane::bake
