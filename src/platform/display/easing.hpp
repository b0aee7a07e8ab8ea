#pragma once

namespace morvane {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    ContinuousLoop, // out to the target and back to the start
};

// How far along the way a tween is, from 0 to 1, at that share of its time.
float eased(Ease ease, float time);

} // namespace morvane
