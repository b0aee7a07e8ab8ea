#pragma once

#include <string>

namespace morvane {

struct Config;

// The page of the makers' recommended apps: the server's, or without one the page that the game ships.
std::string promotionUrl(const Config& config);

} // namespace morvane
