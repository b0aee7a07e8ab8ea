/*
 * Checks grown() against a slow second implementation of the same result. Glyphs written out by
 * hand or drawn by blot() go through both, and the box and each coverage value must agree exactly.
 * Tiny, thin and blank glyphs stand beside large ones, with whole and fractional radii. A last
 * check compares one row with fixed numbers, so that the two cannot merely share a mistake.
 */
#include "platform/display/glyph_bitmap.hpp"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

namespace morvane {
namespace {

// The growing stated plainly, a pixel at a time: the disc at each rim pixel, cut at full coverage.
GlyphBitmap grownPlainly(const GlyphBitmap& glyph, float radius) {
    const int reach = static_cast<int>(std::ceil(radius));
    GlyphBitmap result{
        glyph.left - reach, glyph.top - reach, glyph.width + 2 * reach, glyph.height + 2 * reach, {}};
    result.coverage.resize(static_cast<std::size_t>(result.width) * result.height);
    const auto at = [&](int x, int y) { return glyph.coverage[y * glyph.width + x]; };
    for (int y = 0; y < glyph.height; ++y) {
        for (int x = 0; x < glyph.width; ++x) {
            // The position tests come first because at() checks no bounds. A pixel on the glyph's
            // edge has neighbours outside it and so counts as rim.
            const bool isInterior =
                x > 0 && y > 0 && x < glyph.width - 1 && y < glyph.height - 1 &&
                std::min({at(x, y), at(x - 1, y), at(x + 1, y), at(x, y - 1), at(x, y + 1)}) == 255;
            std::uint8_t& middle = result.coverage[(y + reach) * result.width + x + reach];
            if (isInterior) {
                middle = 255;
                continue;
            }
            // A blank pixel stamps nothing. Without this test the empty 2 by 2 glyph would grow
            // discs too.
            for (int dy = -reach; at(x, y) > 0 && dy <= reach; ++dy) {
                for (int dx = -reach; dx <= reach; ++dx) {
                    const int added = static_cast<int>((radius - std::hypot(dx, dy)) * 255);
                    std::uint8_t& pixel = (&middle)[dy * result.width + dx];
                    // The value already there is the lower bound, so overlapping discs keep the
                    // greatest coverage and a negative sum cannot wrap round.
                    pixel = static_cast<std::uint8_t>(std::clamp(at(x, y) + added, int{pixel}, 255));
                }
            }
        }
    }
    return result;
}

// A blot with a soft rim and a few strokes through it, as a brush glyph has.
GlyphBitmap blot(int width, int height) {
    GlyphBitmap glyph{3, -height, width, height, {}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double fromMiddle = std::hypot(x - width / 2.0, y - height / 2.0);
            double share = std::clamp(std::min(width, height) / 2.5 - fromMiddle, 0.0, 1.0);
            if (x % 9 < 2)
                share = std::max(share, (y % 7) / 7.0);
            glyph.coverage.push_back(static_cast<std::uint8_t>(share * 255));
        }
    }
    return glyph;
}

TEST(GlyphBitmap, GrowingAGlyphStampsADiscAtEachPixelOfItsRim) {
    const std::pair<GlyphBitmap, float> cases[] = {
        {{0, 0, 1, 1, {255}}, 2},
        {{0, 0, 1, 1, {100}}, 0.5F},
        {blot(3, 40), 1},
        {blot(40, 3), 2.3F},
        {blot(33, 47), 6.4F},
        {blot(190, 184), 12.9F},
        {{0, 0, 2, 2, {0, 0, 0, 0}}, 3},
    };
    for (const auto& [glyph, radius] : cases) {
        const GlyphBitmap grownGlyph = grown(glyph, radius);
        const GlyphBitmap expected = grownPlainly(glyph, radius);
        EXPECT_EQ(std::tie(grownGlyph.left, grownGlyph.top, grownGlyph.width, grownGlyph.height),
                  std::tie(expected.left, expected.top, expected.width, expected.height));
        EXPECT_TRUE(grownGlyph.coverage == expected.coverage) << glyph.width << " by " << glyph.height;
    }
    // A full pixel grows past the radius by a pixel more, fading across it.
    const GlyphBitmap dot = grown({0, 0, 1, 1, {255}}, 2);
    // The top row lies 2 above the dot. Straight up the distance is 2 and 255 stays; one aside it
    // is 2.236, which takes off 60 and leaves 195; two aside it is 2.828, which takes off 211 and
    // leaves 44.
    EXPECT_THAT(std::vector(dot.coverage.begin(), dot.coverage.begin() + 5),
                testing::ElementsAre(44, 195, 255, 195, 44));
}

} // namespace
} // namespace morvane
