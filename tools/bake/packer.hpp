#pragma once

#include "image.hpp"

#include <vector>

namespace morvane::bake {

struct Placement {
    std::size_t page = 0;
    Rect area;
};

struct Packing {
    std::vector<Size> pages;
    std::vector<Placement> placements; ///< In the order of the sizes given.
};

/// The empty border that `pack` keeps between rectangles, and around them.
inline constexpr int packingGap = 2;

/// Lays rectangles out in rows, tallest first, on roughly square pages no larger than `maxSide`.
Packing pack(const std::vector<Size>& sizes, int maxSide);

} // namespace morvane::bake
