#pragma once

#include "app/options.hpp"
#include "app/platform.hpp"
#include "libraries/print.hpp"
#include "platform/audio/audio.hpp"
#include "platform/core/random.hpp"
#include "platform/display/display.hpp"
#include "platform/display/scene_manager.hpp"
#include "platform/display/widgets/alerts.hpp"
#include "platform/services/application.hpp"

namespace morvane {

// The whole game, on any platform. Constructing it builds the services; the start event runs the start-up
// sequence.
class App final : public Application {
public:
    App(Platform platform, Options options);
    ~App() override;

    void handle(const LifecycleEvent& event) override;
    Input& input() override { return display_.input(); }
    void advance(Milliseconds elapsed) override { platform_.clock.advance(elapsed); }
    void draw(Canvas& canvas) const override { display_.draw(canvas); }

    const Config& config() const { return options_.config; }
    Display& display() { return display_; }
    SceneManager& scenes() { return scenes_; }
    Alerts& alerts() { return alerts_; }
    Audio& audio() { return audio_; }

private:
    void startUp();

    Platform platform_;
    const Options options_;
    Print print_;
    Random random_;
    Audio audio_;
    Display display_;
    SceneManager scenes_;
    Alerts alerts_{display_, DefaultFont};
    Scope jobs_;
};

} // namespace morvane
