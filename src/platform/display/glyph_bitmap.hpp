#pragma once

#include <cstdint>
#include <vector>

namespace morvane {

// How much of each pixel a glyph covers, row by row. `left` and `top` lead from the pen, on the baseline, to
// the first pixel; y points down.
struct GlyphBitmap {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;
};

// The glyph grown by `radius` pixels all round, with round corners and a smooth rim.
GlyphBitmap grown(const GlyphBitmap& glyph, float radius);

} // namespace morvane
