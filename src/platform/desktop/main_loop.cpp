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

// False once the game is asked to end.
bool handleEvents(WindowInput& input) {
    for (SDL_Event event; SDL_PollEvent(&event);) {
        if (event.type == SDL_QUIT)
            return false;
        input.handle(event);
    }
    return true;
}

} // namespace

void runMainLoop(Desktop& desktop, DesktopReminders& reminders, Application& application) {
    using enum LifecycleEvent::Type;
    WindowInput input(desktop.window, desktop.content, application.input());
    application.handle({Start});

    Pacer pacer;
    bool isSuspended = false;
    for (Milliseconds elapsed = 0; handleEvents(input);) {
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
        desktop.draw(application);
        desktop.window.present();
        desktop.graphics.takeDecodedPictures();
        elapsed = pacer.nextFrame();
    }
    application.handle({Exit});
}

} // namespace morvane
