#pragma once

#include "platform/display/sprite.hpp"
#include "platform/display/widgets/progress_bar.hpp"

namespace morvane {

// A sheet of `SpritesDir` with the sequences that animate it. The rectangles of its frames are art, and lie
// in the JSON file beside the picture; everything here refers to frames by name.
//
//     add<Image>(boxes_image_config.frame(display(), "光"));
//     pegion_image_config.addSprite(*this).play();
struct SheetDescriptor {
    // Loaded once and shared.
    const Sheet& SHEET(Display& display) const;
    Frame frame(Display& display, std::string_view name) const { return SHEET(display).frame(name); }
    // Standing at the start of the first sequence.
    Sprite& addSprite(Group& parent) const;

    const char* image;
    std::vector<Sequence> SEQUENCE_INFO = {};
};

// The foot soldiers, whose kinds share one sheet and the names of their sequences.
struct SoldierDescriptor : SheetDescriptor {
    static constexpr int KindCount = 12;
    static constexpr int DebrisCount = 7;

    // Kinds and pieces count from 1.
    static std::vector<Sequence> getSequenceInfo(int kind);
    Sprite& addSprite(Group& parent, int kind) const;
    Frame debris(Display& display, int piece) const;
};

// The sheet of a three-slice progress bar.
struct BarDescriptor : SheetDescriptor {
    // Left, middle and right.
    using Keys = std::array<const char*, 3>;

    ProgressBar& addBar(Group& parent, Size size, float endWidth) const;

    Keys outer{"outer_left", "outer_middle", "outer_right"};
    Keys inner{"inner_left", "inner_middle", "inner_right"};
};

// Pages in a folder of `SpritesDir`, named by a stem and a number from 0. `Multipack` reads them.
struct SheetSet {
    const char* folder;
    const char* stem;
};

} // namespace morvane
