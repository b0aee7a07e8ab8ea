/*
 * Builds the game out of its window, the platform services and the App, then drives the main loop
 * over them. The App gets references to its sibling members, so what it uses is declared before it
 * in the class and outlives it. run() repeats passes until one returns false and then ends the
 * loop; a caller may drive pass() and end() itself instead.
 */
#include "game/desktop_game.hpp"

#include "platform/desktop/openal_mixer.hpp"

namespace morvane {

namespace {

constexpr const char* Title = "Morvane";

// A resource.
std::string icon() {
    return ImagesDir + "icon.png";
}

// A virtual clock starts from the system's present time and holds on to the game's clock, which
// must outlive it.
std::unique_ptr<WallClock> newWallClock(const GameClock& clock, bool isVirtual) {
    if (isVirtual)
        return std::make_unique<VirtualWallClock>(clock, SystemWallClock().now());
    return std::make_unique<SystemWallClock>();
}

} // namespace

// Members are built in the order of the class, not of this list: clock exists before the wall
// clock made from it, notifier before the reminders that call it, and loop_ comes last and is
// destroyed first.
DesktopGame::DesktopGame(const Settings& settings)
    : desktop({.dataDir = settings.options.dataDir,
               .url = settings.options.url,
               .title = Title,
               .content = {W, H},
               .icon = icon(),
               .isOffscreen = settings.isOffscreen}),
      wallClock(newWallClock(clock, settings.isWallClockVirtual)),
      notifier(Title, desktop.files.pathOf(icon(), Folder::Resource)),
      reminders(*wallClock, [this](const std::string& text) { notifier.show(text); }),
      credentials(desktop.files.pathOf(".")), app({.clock = clock,
                                                   .wallClock = *wallClock,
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
                                                  settings.options),
      loop_(std::make_unique<MainLoop>(desktop, reminders, app)) {}

void DesktopGame::run() {
    while (pass()) {
    }
    end();
}

void DesktopGame::skipWallTime(UnixTime seconds) {
    auto* const skippable = dynamic_cast<VirtualWallClock*>(wallClock.get());
    // The cast gives null for the system's clock, so the call throws instead of quietly skipping
    // nothing.
    if (!skippable)
        throw std::logic_error("this game's wall clock is the system's");
    skippable->skip(seconds);
}

} // namespace morvane
