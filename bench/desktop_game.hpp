#pragma once

// The desktop game as its start-up builds it, on a window of its own, for the benchmarks that play the real
// game frame by frame as its main loop plays it.

#include "app/app.hpp"
#include "measure.hpp"
#include "platform/core/worker.hpp"
#include "platform/desktop/curl_client.hpp"
#include "platform/desktop/desktop.hpp"
#include "platform/desktop/desktop_credentials.hpp"
#include "platform/desktop/desktop_reminders.hpp"
#include "platform/desktop/desktop_url_opener.hpp"
#include "platform/desktop/forked_workers.hpp"
#include "platform/desktop/openal_mixer.hpp"
#include "platform/services/analytics_service.hpp"

namespace morvane {

// What the game's start-up builds, with the desktop's own keyring and notifications.
struct Game {
    explicit Game(const Options& options)
        : desktop({.dataDir = options.dataDir, .content = {W, H}, .isOffscreen = true}),
          wallClock(clock, SystemWallClock().now()), notifier("Morvane", ""),
          reminders(wallClock, [this](const std::string& text) { notifier.show(text); }),
          credentials(desktop.files.pathOf(".")), app({.clock = clock,
                                                       .wallClock = wallClock,
                                                       .files = desktop.files,
                                                       .graphics = desktop.graphics,
                                                       .device = desktop.device,
                                                       .urlOpener = urlOpener,
                                                       .reminders = reminders,
                                                       .analytics = analytics,
                                                       .http = http,
                                                       .workers = workers,
                                                       .worker = worker,
                                                       .credentials = credentials,
                                                       .mixer = openDeviceMixer()},
                                                      options) {
        app.handle({LifecycleEvent::Type::Start});
    }

    // One pass of the main loop with the window showing, and how long the game's thread took.
    Milliseconds frame() {
        const Stopwatch stopwatch;
        app.advance(FrameTime);
        desktop.draw(app);
        desktop.window.present();
        desktop.graphics.takeDecodedPictures();
        return stopwatch.elapsed();
    }

    Desktop desktop;
    GameClock clock;
    VirtualWallClock wallClock;
    DesktopUrlOpener urlOpener;
    DesktopNotifier notifier;
    DesktopReminders reminders;
    NoAnalytics analytics;
    CurlClient http;
    ForkedWorkers workers;
    Worker worker;
    KeyringCredentials credentials;
    App app;
};

} // namespace morvane
