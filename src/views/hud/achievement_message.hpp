#pragma once

#include <string>

namespace morvane {

class Achievement;
class Translation;
struct Milestone;

// How far the achievement has come towards that milestone, in words.
std::string getMessage(const Translation& translation, const Achievement& achievement,
                       const Milestone& milestone);

} // namespace morvane
