#pragma once

#include "platform/display/group.hpp"

namespace morvane {

// A wheel of spokes, centred on its origin, that turns for as long as it exists.
class Spinner : public Chained<Spinner, Group> {
public:
    Spinner(Group& parent, float diameter);
};

} // namespace morvane
