#pragma once

#include "platform/display/canvas.hpp"

#include <string>
#include <vector>

namespace morvane {

// A number that is drawn afresh for each particle, up to `variance` either side of the middle.
struct Varied {
    float middle = 0;
    float variance = 0;
};

// What an emitter file says; docs/resources.md explains the fields. As it stands it emits nothing.
struct EmitterParameters {
    // Throws `std::exception` for a malformed file.
    static EmitterParameters parse(std::string_view text);

    std::string textureFileName;
    Blend blend = Blend::Additive;
    float rate = 0;
    float duration = -1;
    Varied life;
    Varied x;
    Varied y;
    Varied angle{-90};
    Varied speed;
    Point gravity;
    Varied radialAcceleration;
    Varied tangentialAcceleration;
    float drag = 0;
    Varied startSize{16};
    std::optional<Varied> endSize;
    Varied rotation;
    Varied spin;
    std::vector<Color> colors{White, Color::gray(1, 0)};
    std::array<float, 3> colorVariance{};
};

} // namespace morvane
