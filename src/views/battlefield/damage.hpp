#pragma once

#include "platform/display/group.hpp"
#include "views/ui/throttle.hpp"

namespace morvane {

// Pops the figure of a hit up on top of the battle view, unless the throttle holds it back.
void showDamage(Group& battleView, Throttle& throttle, double amount);

} // namespace morvane
