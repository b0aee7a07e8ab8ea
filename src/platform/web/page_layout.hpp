#pragma once

#include "platform/web/page.hpp"
#include "platform/web/pictures.hpp"

namespace morvane {

class Fonts;

// A page, and as much of what it refers to as has arrived.
struct PageSource {
    std::string url;
    std::string html;
    Size viewport;
    std::map<std::string, std::string> stylesheets;
    Pictures pictures;
};

// A hostile page can crash this or keep it busy for ever, so it belongs in a worker.
Page layOutPage(const PageSource& source, Fonts& fonts);

} // namespace morvane
