#pragma once

#include "models/claim.hpp"
#include "views/effects/reward_flight.hpp"

namespace morvane {

// Found crystals on their way to the counter. The flight starts at once and redeems the claim on landing.
class FloatingCrystalsView : public RewardFlight {
public:
    FloatingCrystalsView(Group& parent, double crystals, const Claim& claim)
        : RewardFlight(parent, {.picture = "crystal.png", .count = crystals, .target = {180, -525}}, claim) {}
};

} // namespace morvane
