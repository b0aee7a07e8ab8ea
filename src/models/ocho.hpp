#pragma once

#include "models/names.hpp"

namespace morvane {

class Random;

// The three dynasties.
enum class Ocho { Gi, Go, Shoku };
template <>
inline constexpr auto EnumNames<Ocho> = std::array{"gi", "go", "shoku"};

// "魏", "呉" or "蜀".
std::string_view getDisplayName(Ocho ocho);
std::string_view getDescription(Ocho ocho);
Ocho getOchoRandomly(Random& random);

} // namespace morvane
