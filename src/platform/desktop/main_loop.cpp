#include "platform/desktop/main_loop.hpp"

#include "platform/desktop/desktop.hpp"
#include "platform/desktop/desktop_reminders.hpp"
#include "platform/services/application.hpp"

#include <SDL.h>

#include <thread>
#include <utility>

namespace morvane {

namespace {

using Duration = std::chrono::duration<Milliseconds, std::milli>;
using enum LifecycleEvent::Type;

// After a longer stall the game goes on where it was: the player has not lost that time against a boss.
constexpr Milliseconds LongestFrame = 250;
// How often a minimised game looks for URLs and due reminders when no event comes. The window's own events
// end the wait at once, so a window restored draws in the next pass.
constexpr int IdlePeriod = 250;

// Until the window has an event, or the period is up; the event stays queued for the next pass.
void waitForEvent(Window& window) {
    const Window::Rest rest(window);
    SDL_WaitEventTimeout(nullptr, IdlePeriod);
}

bool pollEvent(Window& window, SDL_Event& event) {
    const Window::Rest rest(window);
    return SDL_PollEvent(&event) != 0;
}

// False once the game is asked to end.
bool handleEvents(Window& window, WindowInput& input) {
    for (SDL_Event event; pollEvent(window, event);) {
        if (event.type == SDL_QUIT)
            return false;
        input.handle(event);
    }
    return true;
}

void showFrame(Desktop& desktop, const Application& application) {
    const Window::Rest rest(desktop.window);
    desktop.draw(application);
    desktop.window.present();
    desktop.graphics.takeDecodedPictures(desktop.canvas.waitingPassedOver());
}

} // namespace

MainLoop::MainLoop(Desktop& desktop, DesktopReminders& reminders, Application& application)
    : desktop_(desktop), reminders_(reminders), application_(application),
      input_(desktop.window, desktop.content, application.input()), last_(Clock::now()), due_(last_) {
    application_.handle({Start});
    desktop_.window.setLastWords([this] { application_.handle({Exit}); });
}

MainLoop::~MainLoop() {
    end();
}

bool MainLoop::pass() {
    if (isEnded_ || !handleEvents(desktop_.window, input_))
        return false;
    if (desktop_.window.isMinimised() != isSuspended_) {
        isSuspended_ = !isSuspended_;
        application_.handle({isSuspended_ ? Suspend : Resume});
        last_ = due_ = Clock::now();
    }
    desktop_.deliverUrls(application_);
    if (isSuspended_) {
        reminders_.showDue();
        waitForEvent(desktop_.window);
        return true;
    }
    application_.advance(elapsed_);
    showFrame(desktop_, application_);
    elapsed_ = nextFrame();
    return true;
}

void MainLoop::end() {
    if (std::exchange(isEnded_, true))
        return;
    desktop_.window.setLastWords({});
    application_.handle({Exit});
}

// Holds the frame rate to 60 whatever the screen's, and measures the frames.
Milliseconds MainLoop::nextFrame() {
    std::this_thread::sleep_until(due_);
    const Clock::time_point now = Clock::now();
    const auto period = std::chrono::duration_cast<Clock::duration>(Duration(FrameTime));
    due_ = std::max(due_ + period, now + period / 2);
    return std::min(Duration(now - std::exchange(last_, now)).count(), LongestFrame);
}

void runMainLoop(Desktop& desktop, DesktopReminders& reminders, Application& application) {
    MainLoop loop(desktop, reminders, application);
    while (loop.pass()) {
    }
    loop.end();
}

} // namespace morvane
