#pragma once

#include <string>

namespace morvane {

class Random;

// What follows the last "/", less a trailing ".dds". A query stays in the name.
std::string basename(std::string_view path);
bool contains(std::string_view text, std::string_view part);
// The ASCII letters and digits right after the first `key` in the URL; empty when there are none.
std::string wordAfter(std::string_view url, std::string_view key);
// Of digits and lower-case letters.
std::string randomString(Random& random, int length);

} // namespace morvane
