/*
 * Ties the game's long-lived parts together and drives them from the platform's lifecycle events.
 * The constructor prepares only what needs no saves; the Start event then repairs and migrates the
 * saves, and builds the online services, the player's progress and the navigator, in that order,
 * since each later step uses the earlier ones. Scenes reach all of these through the Context that
 * the navigator holds. Going away and coming back are passed on to progress, online services and
 * sound, and going away ends with a flush of the saves.
 */
#include "app/app.hpp"

#include "app/frame.hpp"
#include "app/online.hpp"
#include "app/progress.hpp"
#include "libraries/notification/notification.hpp"
#include "migrations/migrations.hpp"
#include "models/saved_files.hpp"
#include "platform/core/wall_clock.hpp"
#include "platform/services/device.hpp"
#include "scenes/game.hpp"
#include "scenes/scene_navigator.hpp"

#include <utility>

namespace morvane {

namespace {

constexpr float SimulatorVolume = 0.01F;

// `DefaultFont` needs none: the system font is the one meant for it.
const FontSubstitute BrushFont{"KouzanBrushFontGyousyo", 0.03F};

// The device's id replaces any that the options bring, but a platform name already set in them
// wins over the device's own.
Options withDeviceFacts(Options options, const DeviceFacts& facts) {
    options.config.DeviceId = facts.id;
    if (options.config.platformName.empty())
        options.config.platformName = facts.platformName;
    return options;
}

} // namespace

// The options are completed from `platform_`, not from the parameter, which has been moved from by
// then; so `platform_` must be declared before `options_`. The mixer moves on into `audio_`, and
// platform_.mixer must not be used afterwards. On a simulator the analytics get no service behind
// them.
App::App(Platform platform, Options options)
    : platform_(std::move(platform)), options_(withDeviceFacts(std::move(options), platform_.device.facts())),
      print_(config().isDebug), analytics_(config().isSimulator ? nullptr : &platform_.analytics),
      audio_(platform_.clock, platform_.files, std::move(platform_.mixer)),
      display_(platform_.clock, random_, platform_.files, platform_.graphics, {W, H}), scenes_(display_) {
    display_.fonts().substitute(FUDEMOJI, BrushFont);
    if (config().isSimulator)
        audio_.setMasterVolume(SimulatorVolume);
}

App::~App() {
    // Takes down what is on display while the other members still exist; they are destroyed only
    // after this body.
    display_.clear();
}

// Start has to be the first event: the other cases use `progress_` or `online_`, which are empty
// until startUp(). Listeners on `lifecycle_` hear of an event after the app has dealt with it.
void App::handle(const LifecycleEvent& event) {
    using enum LifecycleEvent::Type;
    switch (event.type) {
    case Start:
        startUp();
        comeBack();
        break;
    case Suspend:
        input().cancelTouches();
        goAway();
        // Appends instead of assigning, so a second Suspend without a Resume between them doesn't
        // lose the channels that the first one paused.
        std::ranges::copy(audio_.pauseAll(), std::back_inserter(interruptedChannels_));
        audio_.setSuspended(true);
        break;
    case Resume:
        comeBack();
        online_->resume(context());
        audio_.setSuspended(false);
        // Resumes just the channels that a Suspend paused, and empties the list in the same step,
        // so that the next Suspend starts afresh.
        for (const Channel channel : std::exchange(interruptedChannels_, {}))
            audio_.resume(channel);
        break;
    case Exit:
        goAway();
        break;
    case OpenUrl:
        online_->openUrl(event.url);
        break;
    }
    lifecycle_.emit(event);
}

void App::startUp() {
    Loadsave::SavedFiles savedFiles = listSavedFiles(modelHelper_);
    // Lists the notification file too, with a reader that yields nothing for any content.
    savedFiles.emplace(Notification::FILE_NAME, [](const Json&) { return std::nullopt; });
    // Comes before the migrations and before Progress is built, so that both find a finished save.
    loadsave_.finishLastSave(savedFiles);
    migrateSaves(loadsave_);
    // A seed given in the options makes the random numbers repeatable; otherwise the present time
    // is the seed.
    random_.seed(options_.seed.value_or(platform_.wallClock.now()));
    online_ = std::make_unique<Online>(Online::Services{platform_, config(), print_, loadsave_, modelHelper_,
                                                        analytics_, display_, alerts_});
    online_->registerForPush();
    startAnalytics();

    input().setMultitouch(!config().isSimulator);
    platform_.device.setIdleTimer(false);
    platform_.device.setStatusBarHidden(HideStatusBar);
    audio_.reserveChannels(ReservedAudioChannels);

    progress_ = std::make_unique<Progress>(platform_,
                                           ModelServices{platform_.clock, platform_.wallClock, random_,
                                                         modelHelper_, analytics_, print_, platform_.worker});
    buildNavigator();
    // Needs context(), and so cannot come before buildNavigator().
    online_->connect(context(), options_.url);
    openFirstScreen();
    // Covers scenes shown from here on. For the first screen, handle() calls comeBack() right
    // after startUp(), which makes the offer if that screen is the battle.
    jobs_ += scenes_.onSceneShown([this] { offerOfflineEarnings(); });

    addSideBars(display_.top());
    if (config().DisplayGrid())
        addDebugGrid(display_.top());
    if (PrintMemoryUsage)
        jobs_ += startMemoryPrint(platform_, print_);
}

void App::startAnalytics() {
    const ServiceKeys& keys = config().keys;
    analytics_.init({.apiKey = config().isIos() ? keys.analyticsKeyIos : keys.analyticsKey,
                     .crashReportingEnabled = true});
}

const Context& App::context() const {
    return navigator_->context();
}

// The function dereferences `online_` and `progress_`, so both must be built first. It is handed
// the navigator because `navigator_` is not yet set while the SceneNavigator is being constructed.
void App::buildNavigator() {
    navigator_ = std::make_unique<SceneNavigator>([this](Navigator& navigator) {
        return Context{.config = config(),
                       .print = print_,
                       .wallClock = platform_.wallClock,
                       .translation = translation_,
                       .audio = audio_,
                       .alerts = alerts_,
                       .analytics = analytics_,
                       .ads = online_->ads(),
                       .web = online_->web(),
                       .urlOpener = platform_.urlOpener,
                       .lifecycle = lifecycle_,
                       .scenes = scenes_,
                       .navigator = navigator,
                       .fighter = progress_->fighter,
                       .setting = progress_->setting,
                       .share = progress_->share,
                       .review = progress_->review};
    });
}

// An unfinished tutorial leads to the prologue, unless the configuration skips it. After that
// `ocho` decides: with SkipTutorial on and no `ocho`, the player lands on the selection screen.
void App::openFirstScreen() {
    const Fighter& fighter = progress_->fighter;
    if (!config().SkipTutorial && !fighter.tutorial.check(TutorialType::GameTutorial))
        navigator_->showPrologue(display_.top());
    else if (fighter.ocho)
        navigator_->gotoGame({}, {});
    else
        navigator_->gotoSelectOcho({});
}

void App::goAway() {
    // Both calls come before the flush, so that whatever they save is written out with it.
    progress_->goAway();
    online_->goAway();
    // The system may kill a game that is away without another word.
    loadsave_.flush();
}

void App::comeBack() {
    progress_->comeBack();
    offerOfflineEarnings();
}

// Only the battle screen listens for them, so they wait until it is up.
void App::offerOfflineEarnings() {
    // On any other scene this does nothing, and the listener set in startUp() tries again when the
    // next scene is shown.
    if (scenes_.sceneName() == GameScene::name)
        progress_->offerOfflineEarnings();
}

} // namespace morvane
