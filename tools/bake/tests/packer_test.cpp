/*
 * Packs many rectangles of mixed sizes and checks each against its page and against those before
 * it, then tries one that has to be refused.
 */
#include "packer.hpp"

#include "error.hpp"

#include <gtest/gtest.h>

namespace morvane::bake {
namespace {

// True if `a` ends at least the gap to the left of `b` or above it. Two rectangles are apart if
// this holds in either direction.
bool liesBefore(const Rect& a, const Rect& b) {
    return a.x + a.size.width + packingGap <= b.x || a.y + a.size.height + packingGap <= b.y;
}

TEST(Packer, KeepsRectanglesApartAndInsideTheirPages) {
    constexpr int maxSide = 128;
    constexpr int count = 60;
    std::vector<Size> sizes;
    sizes.reserve(count);
    // The remainders give varied but repeatable sizes, 1 to 50 wide and 1 to 41 high; the second
    // is 38 by 24.
    for (int i = 0; i < count; ++i)
        sizes.push_back({1 + i * 37 % 50, 1 + i * 23 % 41});
    const Packing packing = pack(sizes, maxSide);

    // With a single page, the comparison of pages below would go untested.
    ASSERT_GT(packing.pages.size(), 1U);
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const auto& [page, area] = packing.placements[i];
        const Size bounds = packing.pages[page];
        EXPECT_EQ(area.size, sizes[i]);
        EXPECT_LE(area.x + area.size.width, bounds.width);
        EXPECT_LE(area.y + area.size.height, bounds.height);
        EXPECT_LE(std::max(bounds.width, bounds.height), maxSide);
        for (std::size_t j = 0; j < i; ++j) {
            const Placement& other = packing.placements[j];
            EXPECT_TRUE(other.page != page || liesBefore(area, other.area) || liesBefore(other.area, area));
        }
    }
    // A rectangle as wide as the limit is refused, even on an empty page.
    EXPECT_THROW(pack({{maxSide, 1}}, maxSide), Error);
}

} // namespace
} // namespace morvane::bake
