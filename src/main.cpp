#include "app/app.hpp"
#include "platform/core/report.hpp"
#include "platform/core/worker.hpp"
#include "platform/desktop/curl_client.hpp"
#include "platform/desktop/desktop.hpp"
#include "platform/desktop/desktop_credentials.hpp"
#include "platform/desktop/desktop_reminders.hpp"
#include "platform/desktop/desktop_url_opener.hpp"
#include "platform/desktop/forked_workers.hpp"
#include "platform/desktop/main_loop.hpp"
#include "platform/desktop/openal_mixer.hpp"
#include "platform/services/analytics_service.hpp"

namespace morvane {

namespace {

constexpr const char* Title = "Morvane";

void play(const Options& options) {
    const std::string icon = ImagesDir + "icon.png";
    Desktop desktop(
        {.dataDir = options.dataDir, .url = options.url, .title = Title, .content = {W, H}, .icon = icon});
    GameClock clock;
    const SystemWallClock wallClock;
    DesktopUrlOpener urlOpener;
    DesktopNotifier notifier(Title, desktop.files.pathOf(icon, Folder::Resource));
    DesktopReminders reminders(wallClock, [&](const std::string& text) { notifier.show(text); });
    NoAnalytics analytics;
    CurlClient http;
    ForkedWorkers workers;
    Worker worker;
    KeyringCredentials credentials(desktop.files.pathOf("."));

    App app({.clock = clock,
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
            options);
    runMainLoop(desktop, reminders, app);
}

} // namespace

} // namespace morvane

int main(int argc, char** argv) {
    using namespace morvane;
    try {
        if (const auto options = parseOptions(Program::Game, {argv + 1, argv + argc}))
            play(*options);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        report(error.what());
        return EXIT_FAILURE;
    }
}
