#pragma once

#include "platform/display/group.hpp"

namespace morvane {

// An invisible cover over the whole screen, wherever its parent's origin lies, so that taps made while a
// dialogue comes up count for nothing.
class TapFilterView : public Group {
public:
    explicit TapFilterView(Group& parent);

    void timerDelete(Milliseconds time);
};

} // namespace morvane
