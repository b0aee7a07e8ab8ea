#pragma once

#include "platform/display/geometry.hpp"

#include <set>
#include <string>
#include <vector>

namespace morvane {

// A web page after layout: what to draw and where, in points from its top left corner.
struct Page {
    struct Paint {
        enum class Kind { Fill, Outline, Text, Picture };

        Kind kind = Kind::Fill;
        Rect box;
        Rect clip;
        Color color;
        float radius = 0;
        float size = 0;      // of the font, or the width of the outline
        std::string content; // the text, or the URL of the picture
        std::string font;
    };

    struct Link {
        Rect box;
        std::string url;
    };

    // From back to front.
    std::vector<Paint> paints;
    std::vector<Link> links;
    // Where a fragment scrolls to.
    std::vector<std::pair<std::string, float>> anchors;
    float height = 0;

    // The URLs of what the page refers to.
    std::set<std::string> stylesheets;
    std::set<std::string> pictures;
};

// For the way out of a worker.
std::string encodePage(const Page& page);
std::optional<Page> decodePage(std::string_view text);

} // namespace morvane
