/*
 * Arranges rectangles on pages by trying many page widths and keeping the cheapest layout. The
 * pack function sorts the rectangles and drives the search, packRows lays them out for one width,
 * and costOf ranks the result.
 */
#include "packer.hpp"

#include "error.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace morvane::bake {
namespace {

Packing packRows(const std::vector<Size>& sizes, const std::vector<std::size_t>& order, Size limit) {
    // Placements are sized up front and filled by index, so they follow the input whatever the
    // packing order. The first page exists even when there is nothing to place.
    Packing packing{{Size{1, 1}}, std::vector<Placement>(sizes.size())};
    int x = packingGap;
    int y = packingGap;
    for (const std::size_t index : order) {
        const Size size = sizes[index];
        if (x + size.width + packingGap > limit.width) {
            x = packingGap;
            // The page height already includes the gap below its lowest rectangle: one 20 high
            // placed at 2 makes it 24, where the next row starts.
            y = packing.pages.back().height;
        }
        if (y + size.height + packingGap > limit.height) {
            packing.pages.emplace_back();
            x = y = packingGap;
        }
        packing.placements[index] = {packing.pages.size() - 1, {x, y, size}};
        x += size.width + packingGap;
        Size& page = packing.pages.back();
        page = {std::max(page.width, x), std::max(page.height, y + size.height + packingGap)};
    }
    return packing;
}

/// Fewer pages win, then less area, with a slight liking for square pages.
std::pair<std::size_t, double> costOf(const Packing& packing) {
    // Of two pages with equal area, 100 by 100 costs 10500 and 200 by 50 costs 12000.
    double cost = 0;
    for (const Size page : packing.pages)
        cost += page.width * page.height + 0.05 * std::pow(std::max(page.width, page.height), 2);
    return {packing.pages.size(), cost};
}

} // namespace

Packing pack(const std::vector<Size>& sizes, int maxSide) {
    int narrowest = 1;
    for (const Size size : sizes) {
        if (std::max(size.width, size.height) + 2 * packingGap > maxSide)
            throw Error("{} by {} pixels do not fit a page of {}", size.width, size.height, maxSide);
        // A page narrower than the widest rectangle and its gaps could not hold it.
        narrowest = std::max(narrowest, size.width + 2 * packingGap);
    }
    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    // The sort is stable, so equal heights keep their input order and the layout is repeatable.
    std::ranges::stable_sort(order, std::greater{}, [&](std::size_t index) { return sizes[index].height; });

    constexpr int widthStep = 16;
    Packing best = packRows(sizes, order, {maxSide, maxSide});
    for (int width = narrowest; width < maxSide; width += widthStep)
        if (Packing tried = packRows(sizes, order, {width, maxSide}); costOf(tried) < costOf(best))
            best = std::move(tried);
    return best;
}

} // namespace morvane::bake
