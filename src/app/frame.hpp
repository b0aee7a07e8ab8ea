#pragma once

#include "platform/core/handle.hpp"

namespace morvane {

class Group;
class Print;
struct Platform;

// Black bars just outside the content's left and right edges, which hide whatever waits there to slide in.
void addSideBars(Group& parent);
// Lines spreading from the content's centre, to lay out by.
void addDebugGrid(Group& parent);
Handle startMemoryPrint(const Platform& platform, const Print& print);

} // namespace morvane
