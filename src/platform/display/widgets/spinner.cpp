/*
 * Builds twelve rounded bars of rising opacity around the origin and steps the whole group by one
 * bar's angle on a timer, so that the pattern seems to circle.
 */
#include "platform/display/widgets/spinner.hpp"

#include "platform/display/shape.hpp"

#include <cmath>

namespace morvane {

namespace {

constexpr int SpokeCount = 12;
constexpr float SpokeAngle = 360.0F / SpokeCount;
constexpr Milliseconds TurnTime = 1000;

} // namespace

Spinner::Spinner(Group& parent, float diameter) : Chained(parent) {
    const float length = diameter / 4;
    const float thickness = diameter / 12;
    for (int spoke = 1; spoke <= SpokeCount; ++spoke) {
        const float angle = static_cast<float>(spoke) * SpokeAngle;
        // A diameter of 96 gives bars 24 long, centred 36 out, so that their outer ends lie at 48.
        add<Rectangle>(length, thickness)
            .rounded(thickness / 2)
            .at(direction(angle) * ((diameter - length) / 2))
            .rotated(angle)
            .faded(mix(0.1F, 1.0F, angle / 360));
    }
    every(TurnTime / SpokeCount, [this] { rotation = std::fmod(rotation + SpokeAngle, 360.0F); });
}

} // namespace morvane
