#pragma once

#include <string_view>

namespace morvane {

// One line on stderr, debug mode or not: for trouble that the player should be able to find out about.
void report(std::string_view message);

} // namespace morvane
