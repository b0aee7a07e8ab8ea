#pragma once

#include "platform/core/game_clock.hpp"

#include <string>

namespace morvane {

class Canvas;
class Input;

// What the system tells the game about its run. Start comes first and Exit last.
struct LifecycleEvent {
    enum class Type { Start, Suspend, Resume, Exit, OpenUrl };

    Type type;
    // Of OpenUrl only. The URL that started the game is among the launch arguments instead.
    std::string url;
};

// The game as the platform sees it: something to feed with events, input and time, and to draw.
class Application {
public:
    virtual ~Application() = default;

    virtual void handle(const LifecycleEvent& event) = 0;
    virtual Input& input() = 0;
    // One frame's worth of play.
    virtual void advance(Milliseconds elapsed) = 0;
    virtual void draw(Canvas& canvas) const = 0;
};

} // namespace morvane
