#include "platform/display/glyph_bitmap.hpp"

#include <algorithm>
#include <cmath>

namespace morvane {

namespace {

constexpr int Full = 255;

bool isInterior(const GlyphBitmap& glyph, int x, int y) {
    if (x == 0 || y == 0 || x == glyph.width - 1 || y == glyph.height - 1)
        return false;
    const std::uint8_t* pixel = &glyph.coverage[y * glyph.width + x];
    return (*pixel & pixel[-1] & pixel[1] & pixel[-glyph.width] & pixel[glyph.width]) == Full;
}

// What a disc leaves of the coverage at its middle, in a square of `2 * reach + 1`: more than all of it well
// inside, and less and less across its rim.
std::vector<int> discOf(float radius, int reach) {
    std::vector<int> disc;
    for (int y = -reach; y <= reach; ++y) {
        for (int x = -reach; x <= reach; ++x)
            disc.push_back(static_cast<int>((radius - std::hypot(x, y)) * Full));
    }
    return disc;
}

} // namespace

// A disc is stamped at every pixel of the glyph's rim. A pixel's coverage says how far into it the outline
// reaches, and so makes its disc that much smaller or larger.
GlyphBitmap grown(const GlyphBitmap& glyph, float radius) {
    if (glyph.coverage.empty())
        return glyph;
    const int reach = static_cast<int>(std::ceil(radius));
    const int side = 2 * reach + 1;
    const std::vector<int> disc = discOf(radius, reach);

    GlyphBitmap result{glyph.left - reach, glyph.top - reach, glyph.width + 2 * reach,
                       glyph.height + 2 * reach};
    result.coverage.resize(static_cast<std::size_t>(result.width) * result.height);
    for (int y = 0; y < glyph.height; ++y) {
        for (int x = 0; x < glyph.width; ++x) {
            const int coverage = glyph.coverage[y * glyph.width + x];
            std::uint8_t* corner = &result.coverage[y * result.width + x];
            if (isInterior(glyph, x, y)) {
                corner[reach * result.width + reach] = Full;
                continue;
            }
            for (int row = 0; coverage > 0 && row < side; ++row) {
                std::uint8_t* pixels = corner + row * result.width;
                const int* stamp = &disc[row * side];
                for (int i = 0; i < side; ++i)
                    pixels[i] =
                        static_cast<std::uint8_t>(std::clamp<int>(coverage + stamp[i], pixels[i], Full));
            }
        }
    }
    return result;
}

} // namespace morvane
