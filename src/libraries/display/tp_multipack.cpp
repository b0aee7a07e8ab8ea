/*
 * Collects the sheets of a set numbered from 0 and searches them in that order for a frame name.
 */
#include "libraries/display/tp_multipack.hpp"

#include "config/config.hpp"
#include "platform/core/files.hpp"
#include "platform/display/display.hpp"

namespace morvane {

Multipack::Multipack(Display& display, const SheetSet& set) {
    const std::string stem = std::filesystem::path(SpritesDir) / set.folder / set.stem;
    const auto nextPage = [&](const char* extension) {
        return stem + std::to_string(pages_.size()) + extension;
    };
    // Page 0 is taken without a check, so `pages_` is never empty and `sheetOf` can fall back on
    // its front.
    do {
        pages_.push_back(&display.textures().sheet(nextPage(".png")));
    } while (display.files().exists(nextPage(".json"), Folder::Resource));
}

const Sheet& Multipack::sheetOf(std::string_view name) const {
    const auto found = std::ranges::find_if(pages_, [name](const Sheet* page) { return page->has(name); });
    return found == pages_.end() ? *pages_.front() : **found;
}

} // namespace morvane
