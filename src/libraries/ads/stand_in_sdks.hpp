#pragma once

#include "platform/core/signal.hpp"
#include "platform/display/group.hpp"
#include "platform/services/video_sdk.hpp"

namespace morvane {

// Takes the place of a video network's kit, none of which runs on a desktop. It always has a video, the
// game's own trailer, and tells of it in that network's words.
class StandInSdk final : public VideoSdk {
public:
    struct Vocabulary {
        Event started;
        Event loaded;
        Event displayed;
        Event watched; // to the end
        Event closed;  // watched or not
    };

    StandInSdk(Display& display, Vocabulary words) : display_(display), words_(std::move(words)) {}
    ~StandInSdk() override { video_.remove(); }

    Handle start(const Options& options, Listener listener) override;
    void load(const std::string& /*placement*/) override { tell(words_.loaded); }
    bool isLoaded(const std::string& /*placement*/) const override { return true; }
    void show(const std::string& placement) override;
    void hide() override { end(false); }

private:
    void end(bool isRewarded);
    // In the next frame, as a real kit would.
    void tell(const Event& event);

    Display& display_;
    Vocabulary words_;
    Signal<const Event&> events_;
    Ref<Group> video_;
    Scope jobs_;
};

// One for each network.
class StandInSdks {
public:
    explicit StandInSdks(Display& display);

    VideoSdks all() { return {chartboost_, vungle_, applovin_, unityads_}; }

private:
    StandInSdk chartboost_;
    StandInSdk vungle_;
    StandInSdk applovin_;
    StandInSdk unityads_;
};

} // namespace morvane
