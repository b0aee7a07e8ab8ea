#pragma once

#include "platform/display/group.hpp"

namespace morvane {

struct FlightPlan {
    const char* picture; // in the images folder
    // One image for each, up to ten. The fan is spaced for all of them, so more than ten lean to the left.
    double count = 1;
    float scale = 1;
    Point start{0, -100};
    Point target;
};

// A handful of a currency that bursts from the field, drifts, and flies into its counter. When the last image
// lands, the flight calls back and goes. One without images lands at once.
class RewardFlight : public Group {
public:
    RewardFlight(Group& parent, const FlightPlan& plan, Callback onLanding);

    // The images stay where they are, and never land.
    void halt();
};

} // namespace morvane
