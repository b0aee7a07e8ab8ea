/*
 * Turns a laid-out page into JSON text and back, so that it can travel as a string.
 */
#include "platform/web/page.hpp"

#include "platform/core/json.hpp"

#include <nlohmann/json.hpp>

namespace morvane {

// Only listed fields are carried across, and decoding throws if one is missing, which decodePage
// turns into an empty result.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Rect, left, top, right, bottom)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Color, r, g, b, a)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Page::Paint, kind, box, clip, color, radius, size, content, font)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Page::Link, box, url)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Page, paints, links, anchors, height, stylesheets, pictures)

std::string encodePage(const Page& page) {
    return encodeJson(page);
}

std::optional<Page> decodePage(std::string_view text) {
    try {
        return decodeJson(text).get<Page>();
    } catch (const Json::exception&) {
        return std::nullopt;
    }
}

} // namespace morvane
