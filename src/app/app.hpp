/*
 * Holds the services, the display, the player's progress and the scene navigation together, and is
 * what the host drives. Input, time and drawing pass straight through to the display and the
 * clock, while the lifecycle events arrive at `handle`. Online, Progress and SceneNavigator are
 * held by pointer, so they can be made later than the plain members, which exist as soon as the
 * app does.
 */
#pragma once

#include "app/options.hpp"
#include "app/platform.hpp"
#include "libraries/analytics.hpp"
#include "libraries/model_helper.hpp"
#include "libraries/print.hpp"
#include "models/translation.hpp"
#include "platform/audio/audio.hpp"
#include "platform/core/random.hpp"
#include "platform/display/display.hpp"
#include "platform/display/scene_manager.hpp"
#include "platform/display/widgets/alerts.hpp"
#include "platform/services/application.hpp"
#include "views/context.hpp"

namespace morvane {

class Online;
class Progress;
class SceneNavigator;

// The whole game, on any platform. Constructing it builds the services; the start event runs the start-up
// sequence.
class App final : public Application {
public:
    App(Platform platform, Options options);
    // Defined out of line, because `unique_ptr` can delete Online, Progress and SceneNavigator
    // only where their types are complete, and here they are only declared.
    ~App() override;

    void handle(const LifecycleEvent& event) override;
    Input& input() override { return display_.input(); }
    // The platform's clock moves only by what is passed to it, so its periodic and per-frame jobs,
    // Online's polling among them, run from here.
    void advance(Milliseconds elapsed) override { platform_.clock.advance(elapsed); }
    void draw(Canvas& canvas) const override { display_.draw(canvas); }

    const Config& config() const { return options_.config; }
    Display& display() { return display_; }
    SceneManager& scenes() { return scenes_; }
    Alerts& alerts() { return alerts_; }
    Audio& audio() { return audio_; }
    // Once it has started.
    const Context& context() const;

private:
    void startUp();
    void startAnalytics();
    void buildNavigator();
    void openFirstScreen();
    void goAway();
    void comeBack();
    void offerOfflineEarnings();

    // Members are built from top to bottom and destroyed from bottom to top. `loadsave_` takes
    // `platform_` and `print_`, `modelHelper_` takes `loadsave_`, and `alerts_` takes `display_`,
    // so each must stay below what it uses.
    Platform platform_;
    const Options options_;
    Print print_;
    Random random_;
    Loadsave loadsave_{platform_.files, print_};
    ModelHelper modelHelper_{loadsave_};
    Translation translation_;
    Analytics analytics_;
    Audio audio_;
    Display display_;
    SceneManager scenes_;
    Alerts alerts_{display_, DefaultFont};
    Signal<const LifecycleEvent&> lifecycle_;

    std::unique_ptr<Online> online_;
    std::unique_ptr<Progress> progress_;
    std::unique_ptr<SceneNavigator> navigator_;
    std::vector<Channel> interruptedChannels_;
    // Last, and so the first member to be destroyed, while the objects above it still exist.
    Scope jobs_;
};

} // namespace morvane
