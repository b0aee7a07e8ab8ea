#include "app/app.hpp"

#include "app/frame.hpp"
#include "platform/core/wall_clock.hpp"
#include "platform/services/device.hpp"

namespace morvane {

namespace {

constexpr float SimulatorVolume = 0.01F;

// `DefaultFont` needs none: the system font is the one meant for it.
const FontSubstitute BrushFont{"KouzanBrushFontGyousyo", 0.03F};

Options withDeviceFacts(Options options, const DeviceFacts& facts) {
    options.config.DeviceId = facts.id;
    if (options.config.platformName.empty())
        options.config.platformName = facts.platformName;
    return options;
}

} // namespace

App::App(Platform platform, Options options)
    : platform_(std::move(platform)), options_(withDeviceFacts(std::move(options), platform_.device.facts())),
      print_(config().isDebug), audio_(platform_.clock, platform_.files, std::move(platform_.mixer)),
      display_(platform_.clock, random_, platform_.files, platform_.graphics, {W, H}), scenes_(display_) {
    display_.fonts().substitute(FUDEMOJI, BrushFont);
    if (config().isSimulator)
        audio_.setMasterVolume(SimulatorVolume);
}

App::~App() {
    display_.clear();
}

void App::handle(const LifecycleEvent& event) {
    using enum LifecycleEvent::Type;
    switch (event.type) {
    case Start:
        startUp();
        break;
    case Suspend:
        input().cancelTouches();
        audio_.setSuspended(true);
        break;
    case Resume:
        audio_.setSuspended(false);
        break;
    case Exit:
    case OpenUrl:
        break;
    }
}

void App::startUp() {
    random_.seed(options_.seed.value_or(platform_.wallClock.now()));

    input().setMultitouch(!config().isSimulator);
    platform_.device.setIdleTimer(false);
    platform_.device.setStatusBarHidden(HideStatusBar);
    audio_.reserveChannels(ReservedAudioChannels);

    addSideBars(display_.top());
    if (config().DisplayGrid())
        addDebugGrid(display_.top());
    if (PrintMemoryUsage)
        jobs_ += startMemoryPrint(platform_, print_);
}

} // namespace morvane
