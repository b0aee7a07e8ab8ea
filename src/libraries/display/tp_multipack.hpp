#pragma once

#include "config/sheets/sheets.hpp"

namespace morvane {

// Finds a frame by its name among the numbered pages of a set. A page's picture is loaded only when a frame
// of it is taken.
//
//     add<Image>(Multipack(display(), cut_in).frame(busho.name));
class Multipack {
public:
    // The set ends before the first number that has no page.
    Multipack(Display& display, const SheetSet& set);

    // The page that holds the frame, for making a sprite; it lives as long as the display. For a name that no
    // page holds it is the first, which reports the frame as missing when it is taken.
    const Sheet& sheetOf(std::string_view name) const;
    Frame frame(std::string_view name) const { return sheetOf(name).frame(name); }

private:
    std::vector<const Sheet*> pages_;
};

} // namespace morvane
