#pragma once

#include "models/claim.hpp"
#include "views/effects/reward_flight.hpp"
#include "views/ui/throttle.hpp"
#include "views/view.hpp"

namespace morvane {

// The battle view's layer of found lights on their way to the counter. Each flight starts at once and redeems
// its claim on landing. Drops that come too thick to show are redeemed on the spot instead.
class FloatingLightsView : public View {
public:
    FloatingLightsView(Group& parent, const Context& context);

    void newFromZako(const Claim& claim);
    // Also for a tenfold drop.
    void newFromBoss(const Claim& claim);
    void newFromSlash(const Claim& claim);
    void newFromBonus(const Claim& claim, Point origin);
    // Three great bursts, on top of the whole battle view. The two beside the claim's own are for show: each
    // credits 0 lights when it lands, so the counter hears of it all the same.
    void newFromChest(const Claim& claim);

    // Freezes every flight; none of them redeems its claim.
    void stopAll();
    // Removes every flight, and whatever else was put in the layer.
    void clear();

private:
    void launch(Group& layer, const Claim& claim, int count, float scale, Point start);

    Throttle throttle_;
    std::vector<Ref<RewardFlight>> flights_;
};

} // namespace morvane
