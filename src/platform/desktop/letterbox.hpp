#pragma once

#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace morvane {

// Where the content lies in a window: as large as fits, centred, on whole pixels.
struct Letterbox {
    Letterbox(glm::vec2 contentSize, glm::ivec2 windowSize) {
        const glm::vec2 room = glm::vec2(glm::max(windowSize, 1)) / contentSize;
        scale = glm::min(room.x, room.y);
        size = glm::round(contentSize * scale);
        origin = (windowSize - size) / 2;
    }

    glm::vec2 toContent(glm::vec2 pixel) const { return (pixel - glm::vec2(origin)) / scale; }

    // Pixels per content point.
    float scale;
    glm::ivec2 origin;
    glm::ivec2 size;
};

} // namespace morvane
