#pragma once

#include "libraries/ads/ad_configuration.hpp"
#include "libraries/ads/ads_object.hpp"
#include "platform/services/video_sdk.hpp"

namespace morvane {

// What the adapters of the video networks share: each starts its network's kit, and turns the kit's events
// into the ad service's. The ad service routes nothing to one that it has not started.
class VideoAdapter : public AdAdapter {
public:
    void init(const AdConfiguration::Ids& ids);
    void prepare(const std::string& placement) final;
    void show(const std::string& placement, const AdOptions& options) final;
    void remove(const std::string& /*placement*/) override {}

    const std::string key;

protected:
    VideoAdapter(std::string serviceKey, const AdServices& services, VideoSdk& sdk)
        : key(std::move(serviceKey)), services_(services), sdk_(sdk) {}

    // An id that the ad entry lacks is empty.
    virtual VideoSdk::Options optionsFor(const AdConfiguration::Ids& ids) const = 0;
    virtual bool serves(const std::string& placement) const { return checkRewardVideo(placement); }
    virtual void load(const std::string& /*placement*/) {}
    virtual void play(const std::string& placement) = 0;
    // Reacts to the kit's event, and says what it amounts to.
    virtual AdEvent::Kind interpret(const VideoSdk::Event& event) = 0;
    virtual std::string wordFor(const VideoSdk::Event& event) const { return event.response; }

    // The answer to a show for which the kit has nothing. The simulator has no videos, and pays without.
    void reportUnplayed(bool canSimulate = true);
    AdEvent::Kind failed();

    const AdServices& services_;
    VideoSdk& sdk_;

private:
    bool accepts(const std::string& placement) const;
    void receive(const VideoSdk::Event& event);

    std::string placement_; // shown last
    Handle events_;
};

} // namespace morvane
