#pragma once

#include "app/app.hpp"
#include "platform/core/wall_clock.hpp"
#include "platform/core/worker.hpp"
#include "platform/desktop/curl_client.hpp"
#include "platform/desktop/desktop.hpp"
#include "platform/desktop/desktop_credentials.hpp"
#include "platform/desktop/desktop_reminders.hpp"
#include "platform/desktop/desktop_url_opener.hpp"
#include "platform/desktop/forked_workers.hpp"
#include "platform/desktop/main_loop.hpp"
#include "platform/services/analytics_service.hpp"

#include <memory>

namespace morvane {

// The game as it runs on the desktop: its window, the desktop's services, and the App over them, built in
// the one way that both the game's start-up and the benchmarks that play the real game use. Constructing it
// starts the game; each pass is one pass of the main loop.
class DesktopGame {
public:
    struct Settings {
        Options options;
        // A window that is never shown, of exactly the content's size, as a benchmark plays on.
        bool isOffscreen = false;
        // A wall clock that keeps pace with the game's and can be skipped, as a benchmark lets days pass.
        bool isWallClockVirtual = false;
    };

    explicit DesktopGame(const Settings& settings);

    // Until the game is asked to end, and then its exit.
    void run();
    // One pass of the main loop: the window's events, and a frame or a minimised wait. False once the game is
    // asked to end.
    bool pass() { return loop_->pass(); }
    // The exit, said once; destroying the game says it too.
    void end() { loop_->end(); }
    // Only with a virtual wall clock.
    void skipWallTime(UnixTime seconds);

    Desktop desktop;
    GameClock clock;
    const std::unique_ptr<WallClock> wallClock;
    DesktopUrlOpener urlOpener;
    DesktopNotifier notifier;
    DesktopReminders reminders;
    NoAnalytics analytics;
    CurlClient http;
    ForkedWorkers workers;
    Worker worker;
    KeyringCredentials credentials;
    App app;

private:
    std::unique_ptr<MainLoop> loop_;
};

} // namespace morvane
