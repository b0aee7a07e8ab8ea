#pragma once

#include "platform/core/game_clock.hpp"
#include "platform/display/geometry.hpp"

namespace morvane {

// How far a finger may stray and still tap.
inline constexpr float TapSlop = 20;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// One step of one finger, in content coordinates.
struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    Point point;
    Point start;
    Milliseconds time = 0;
};

enum class Key { Enter, Escape, Backspace };

// A listener returns true to swallow the event, so that nothing further back gets it.
using TouchListener = std::function<bool(const Touch&)>;
// The distance is in points, positive towards the end of a list.
using WheelListener = std::function<bool(float distance)>;

} // namespace morvane
