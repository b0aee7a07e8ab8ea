#pragma once

#include "platform/display/geometry.hpp"

#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace morvane {

// Where the content lies in a window: as large as fits, centred, on whole pixels.
struct Letterbox {
    Letterbox(Size content, glm::ivec2 window) {
        const glm::vec2 points(content.width, content.height);
        const glm::vec2 room = glm::vec2(glm::max(window, 1)) / points;
        scale = glm::min(room.x, room.y);
        size = glm::round(points * scale);
        origin = (window - size) / 2;
    }

    Point toContent(glm::vec2 pixel) const {
        const glm::vec2 point = (pixel - glm::vec2(origin)) / scale;
        return {point.x, point.y};
    }

    float scale; // pixels per point
    glm::ivec2 origin;
    glm::ivec2 size;
};

} // namespace morvane
