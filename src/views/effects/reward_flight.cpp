/*
 * Fans images out from a start point and sends them on to a target. Each image has its own tweens
 * for drift and homing, and the callback and removal hang on the homing of one image.
 */
#include "views/effects/reward_flight.hpp"

#include "platform/core/random.hpp"
#include "views/view.hpp"

#include <cmath>

namespace morvane {

namespace {

constexpr double MostImages = 10;

} // namespace

RewardFlight::RewardFlight(Group& parent, const FlightPlan& plan, Callback onLanding) : Group(parent) {
    isInert = true;
    const auto land = [this, onLanding = std::move(onLanding)] {
        onLanding();
        remove();
    };
    // Capped before the cast, because a huge count would not fit an int. A count of 0.5 becomes 0
    // images.
    const int images = static_cast<int>(std::min(plan.count, MostImages));
    if (images < 1)
        land();

    Random& random = display().random();
    const auto between = [&](int low, int high) { return static_cast<float>(random.between(low, high)); };
    const float radius = between(50, 150);
    const float firstAngle = -between(70, 80);
    // Spreads the images evenly from firstAngle to its mirror. With five from -75 the step is
    // ceil(150 / 4) = 38, giving -75, -37, 1, 39 and 77. The max avoids dividing by zero for a
    // single image.
    const auto step = static_cast<float>(std::ceil(-2 * firstAngle / std::max(plan.count - 1, 1.0)));

    for (int i = 0; i < images; ++i) {
        const Point ray = direction(firstAngle + step * static_cast<float>(i) - 90) * radius;
        const Point drift{ray.x * between(30, 100) / 50, ray.y * between(1, 100) / 100};
        Image& image = newImage(*this, plan.picture).at(plan.start).scaled(plan.scale);
        image.tween(1300).x(plan.start.x + drift.x).ease(Ease::OutQuad);
        image.tween(1000).y(plan.start.y + drift.y).ease(Ease::OutBack);
        Tween& homing = image.tween(500).delay(1000 + between(200, 400)).to(plan.target).ease(Ease::InCubic);
        // Attached to one tween only, so the claim is not redeemed once per image.
        if (i == images - 1)
            homing.then(land);
    }
}

void RewardFlight::halt() {
    visit(&Node::cancelTweens);
}

} // namespace morvane
