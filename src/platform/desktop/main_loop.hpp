#pragma once

#include "platform/core/game_clock.hpp"
#include "platform/desktop/window_input.hpp"

#include <chrono>

namespace morvane {

class Application;
class Desktop;
class DesktopReminders;

// Runs the application from its start event to its exit event, at 60 frames a second. Minimising the window
// suspends it; closing the window, SIGINT, SIGTERM and SIGHUP end it, and so does losing the display.
//
// Constructing it starts the application; each pass handles the window's events and shows one frame, or
// while minimised waits for the window to come back; ending it, or destroying it, says the exit.
class MainLoop {
public:
    MainLoop(Desktop& desktop, DesktopReminders& reminders, Application& application);
    MainLoop(const MainLoop&) = delete;
    MainLoop& operator=(const MainLoop&) = delete;
    ~MainLoop();

    // False once the game is asked to end.
    bool pass();
    // Said once; the passes after it do nothing.
    void end();

private:
    using Clock = std::chrono::steady_clock;

    // Waits for the next frame, and tells the time since the last.
    Milliseconds nextFrame();

    Desktop& desktop_;
    DesktopReminders& reminders_;
    Application& application_;
    WindowInput input_;
    bool isSuspended_ = false;
    bool isEnded_ = false;
    Milliseconds elapsed_ = 0;
    Clock::time_point last_;
    Clock::time_point due_;
};

// Runs a main loop until the game is asked to end.
void runMainLoop(Desktop& desktop, DesktopReminders& reminders, Application& application);

} // namespace morvane
