#pragma once

#include "views/ui/label.hpp"

namespace morvane {

// An empty label in the wide green figures that MP is written in.
inline Text& newMpLabel(Group& parent, float size, float maxWidth = 0) {
    return newLabel(
               parent, "",
               {.size = size, .face = Face::Brush, .maxWidth = maxWidth, .color = Color::bytes(45, 255, 0)})
        .scaled(1.3F, 1);
}

} // namespace morvane
