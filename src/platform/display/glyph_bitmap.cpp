#include "platform/display/glyph_bitmap.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace morvane {

namespace {

constexpr int Full = 255;
constexpr int Block = 16;

bool isInterior(const GlyphBitmap& glyph, int x, int y) {
    if (x == 0 || y == 0 || x == glyph.width - 1 || y == glyph.height - 1)
        return false;
    const std::uint8_t* pixel = &glyph.coverage[y * glyph.width + x];
    return (*pixel & pixel[-1] & pixel[1] & pixel[-glyph.width] & pixel[glyph.width]) == Full;
}

// What a disc leaves of the coverage at its middle, in a square of `2 * reach + 1` whose rows are padded to
// `span`: more than all of it well inside, and less and less across its rim. Nothing beyond a whole pixel
// either way changes what a stamp leaves, so the values are kept within that.
std::vector<std::int16_t> discOf(float radius, int reach, int span) {
    std::vector<std::int16_t> disc;
    for (int y = -reach; y <= reach; ++y) {
        for (int x = -reach; x < span - reach; ++x) {
            const int value = x <= reach ? static_cast<int>((radius - std::hypot(x, y)) * Full) : -Full;
            disc.push_back(static_cast<std::int16_t>(std::clamp(value, -Full, Full)));
        }
    }
    return disc;
}

} // namespace

// A disc is stamped at every pixel of the glyph's rim. A pixel's coverage says how far into it the outline
// reaches, and so makes its disc that much smaller or larger. A large glyph has thousands of rim pixels, so
// the discs are stamped a block of pixels at a time: blocks of a fixed size, which the compiler takes in a
// few wide steps. The padding that makes whole blocks adds nothing, and the result has room for it.
GlyphBitmap grown(const GlyphBitmap& glyph, float radius) {
    if (glyph.coverage.empty())
        return glyph;
    const int reach = static_cast<int>(std::ceil(radius));
    const int side = 2 * reach + 1;
    const int span = (side + Block - 1) / Block * Block;
    const std::vector<std::int16_t> disc = discOf(radius, reach, span);

    GlyphBitmap result{glyph.left - reach, glyph.top - reach, glyph.width + 2 * reach,
                       glyph.height + 2 * reach};
    const std::size_t size = static_cast<std::size_t>(result.width) * result.height;
    result.coverage.resize(size + span);
    for (int y = 0; y < glyph.height; ++y) {
        for (int x = 0; x < glyph.width; ++x) {
            const int coverage = glyph.coverage[y * glyph.width + x];
            std::uint8_t* corner = &result.coverage[y * result.width + x];
            if (isInterior(glyph, x, y)) {
                corner[reach * result.width + reach] = Full;
                continue;
            }
            for (int row = 0; coverage > 0 && row < side; ++row) {
                for (int start = 0; start < span; start += Block) {
                    std::uint8_t* pixels = corner + row * result.width + start;
                    const std::int16_t* stamp = &disc[row * span + start];
                    std::array<std::uint8_t, Block> block{};
                    std::memcpy(block.data(), pixels, Block);
                    for (std::size_t i = 0; i < Block; ++i)
                        block[i] = static_cast<std::uint8_t>(
                            std::max<int>(block[i], std::min(coverage + stamp[i], Full)));
                    std::memcpy(pixels, block.data(), Block);
                }
            }
        }
    }
    result.coverage.resize(size);
    return result;
}

} // namespace morvane
