#pragma once

#include "platform/display/geometry.hpp"

#include <string_view>

namespace morvane {

// A general's figure, and its place on the battle view.
struct BushoSkeleton {
    std::string_view name;
    Point place;
    float scale;
    const char* skeleton; // the family of files
    const char* skin;
    const char* animation; // the strike, whose last pose is the one at rest
};

// Null for a name that is no general's.
const BushoSkeleton* findBushoSkeleton(std::string_view name);

} // namespace morvane
