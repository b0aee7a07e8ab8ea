#include "platform/desktop/main_loop.hpp"

#include "platform/desktop/desktop.hpp"
#include "platform/desktop/desktop_reminders.hpp"
#include "platform/desktop/window_input.hpp"
#include "platform/services/application.hpp"

#include <SDL.h>

#include <thread>
#include <utility>

namespace morvane {

namespace {

using Clock = std::chrono::steady_clock;
using Duration = std::chrono::duration<Milliseconds, std::milli>;

// After a longer stall the game goes on where it was: the player has not lost that time against a boss.
constexpr Milliseconds LongestFrame = 250;
// How often a minimised game looks for events, URLs and due reminders. The library's own wait would look
// every millisecond while no window is showing.
constexpr std::chrono::milliseconds IdlePeriod{250};

// Holds the frame rate to 60 whatever the screen's, and measures the frames.
class Pacer {
public:
    // Waits for the next frame, and tells the time since the last.
    Milliseconds nextFrame() {
        std::this_thread::sleep_until(due_);
        const Clock::time_point now = Clock::now();
        const auto period = std::chrono::duration_cast<Clock::duration>(Duration(FrameTime));
        due_ = std::max(due_ + period, now + period / 2);
        return std::min(Duration(now - std::exchange(last_, now)).count(), LongestFrame);
    }

private:
    Clock::time_point last_ = Clock::now();
    Clock::time_point due_ = last_;
};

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
    desktop.graphics.takeDecodedPictures();
}

} // namespace

void runMainLoop(Desktop& desktop, DesktopReminders& reminders, Application& application) {
    using enum LifecycleEvent::Type;
    WindowInput input(desktop.window, desktop.content, application.input());
    application.handle({Start});
    desktop.window.setLastWords([&] { application.handle({Exit}); });

    Pacer pacer;
    bool isSuspended = false;
    for (Milliseconds elapsed = 0; handleEvents(desktop.window, input);) {
        if (desktop.window.isMinimised() != isSuspended) {
            isSuspended = !isSuspended;
            application.handle({isSuspended ? Suspend : Resume});
            pacer = Pacer();
        }
        desktop.deliverUrls(application);
        if (isSuspended) {
            reminders.showDue();
            std::this_thread::sleep_for(IdlePeriod);
            continue;
        }
        application.advance(elapsed);
        showFrame(desktop, application);
        elapsed = pacer.nextFrame();
    }
    desktop.window.setLastWords({});
    application.handle({Exit});
}

} // namespace morvane
