#pragma once

#include "platform/display/events.hpp"

#include <cstdint>
#include <map>

union SDL_Event;

namespace morvane {

class Input;
class Window;

// Turns the window's mouse, finger, wheel and key events into the game's input. The left mouse button is one
// more finger.
class WindowInput {
public:
    WindowInput(const Window& window, Size content, Input& input)
        : window_(window), content_(content), input_(input) {}

    void handle(const SDL_Event& event);

private:
    void touch(int id, TouchPhase phase, Point point);
    void handleFinger(const SDL_Event& event, TouchPhase phase);
    Point toContent(float x, float y) const;
    Point toContent(int x, int y) const;

    const Window& window_;
    Size content_;
    Input& input_;
    Point mouse_;
    // The touch id of each finger that is down, by its device and the system's number for it.
    std::map<std::pair<std::int64_t, std::int64_t>, int> fingers_;
    int lastTouchId_ = 1;
};

} // namespace morvane
