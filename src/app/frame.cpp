/*
 * Adds the side bars and the debug grid to a group that the caller gives, and starts a periodic
 * print of the memory in use. The shapes belong to the parent group, while the print is tied to
 * the returned handle.
 */
#include "app/frame.hpp"

#include "app/platform.hpp"
#include "config/config.hpp"
#include "libraries/print.hpp"
#include "platform/display/group.hpp"
#include "platform/display/shape.hpp"
#include "platform/services/device.hpp"

#include <fmt/core.h>

#include <cmath>

namespace morvane {

namespace {

constexpr float SideBarWidth = 200;
constexpr float GridSpacing = 50;
constexpr float GridStroke = 2;
constexpr float GridAlpha = 0.2F;
constexpr Milliseconds MemoryPrintPeriod = 5000;

// A megabyte here is 1024 * 1024 bytes, so 1572864 bytes read "1.500".
std::string inMegabytes(std::size_t bytes) {
    return fmt::format("{:.3f}", static_cast<double>(bytes) / (1024 * 1024));
}

} // namespace

void addSideBars(Group& parent) {
    // The positions are the bars' centres: -100 and 740, so that the bars cover -200 to 0 and 640
    // to 840 and touch the content without overlapping it.
    for (const float x : {-SideBarWidth / 2, W + SideBarWidth / 2})
        parent.add<Rectangle>(SideBarWidth, H, Black).at(x, CENTER_Y);
}

void addDebugGrid(Group& parent) {
    Group& grid = parent.add<Group>().faded(GridAlpha);
    // The remainder is the first position from which steps of 50 pass through the centre: 568
    // leaves 18, so the lines lie at 18, 68 and so on through 568 to 1118.
    for (float y = std::fmod(CENTER_Y, GridSpacing); y <= H; y += GridSpacing)
        grid.add<Line>(Point{0, y}, Point{W, y}, GridStroke);
    // Likewise 320 leaves 20, and the lines run from 20 through 320 to 620.
    for (float x = std::fmod(CENTER_X, GridSpacing); x <= W; x += GridSpacing)
        grid.add<Line>(Point{x, 0}, Point{x, H}, GridStroke);
}

Handle startMemoryPrint(const Platform& platform, const Print& print) {
    // The job keeps references to `platform` and `print`, so both must outlive it.
    return platform.clock.every(MemoryPrintPeriod, [&] {
        print("\n---------MEMORY USAGE INFORMATION---------");
        print.fields({"System Memory Used:", inMegabytes(platform.device.memoryInUse()), "MB"});
        print.fields({"Texture Memory Used:", inMegabytes(platform.graphics.textureBytes()), "MB"});
        print("------------------------------------------\n");
    });
}

} // namespace morvane
