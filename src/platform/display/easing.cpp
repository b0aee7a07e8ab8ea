#include "platform/display/easing.hpp"

#include <cmath>
#include <numbers>

namespace morvane {

namespace {

using Curve = float (*)(float);

float quad(float t) {
    return t * t;
}

float cubic(float t) {
    return t * t * t;
}

float sine(float t) {
    return 1 - std::cos(t * std::numbers::pi_v<float> / 2);
}

float back(float t) {
    constexpr float Overshoot = 1.70158F; // a tenth of the way
    return t * t * ((Overshoot + 1) * t - Overshoot);
}

float out(Curve in, float t) {
    return 1 - in(1 - t);
}

float inOut(Curve in, float t) {
    return t < 0.5F ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

} // namespace

float eased(Ease ease, float time) {
    if (ease == Ease::ContinuousLoop)
        return 1 - std::abs(2 * time - 1);
    if (time >= 1)
        return 1;
    switch (ease) {
    case Ease::InQuad:
        return quad(time);
    case Ease::OutQuad:
        return out(quad, time);
    case Ease::InOutQuad:
        return inOut(quad, time);
    case Ease::InCubic:
        return cubic(time);
    case Ease::OutCubic:
        return out(cubic, time);
    case Ease::InOutCubic:
        return inOut(cubic, time);
    case Ease::InSine:
        return sine(time);
    case Ease::OutSine:
        return out(sine, time);
    case Ease::InOutSine:
        return inOut(sine, time);
    case Ease::InBack:
        return back(time);
    case Ease::OutBack:
        return out(back, time);
    case Ease::InOutBack:
        return inOut(back, time);
    default:
        return time;
    }
}

} // namespace morvane
