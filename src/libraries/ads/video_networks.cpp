/*
 * Adapts four video kits to the shared VideoAdapter, each class supplying the kit's start options,
 * its way to show a video and its reading of the kit's events. A show either reaches the kit or,
 * where the adapter checks for a loaded video and finds none, is answered by reportUnplayed(). The
 * outcome of a video that did start comes later through interpret(). Chartboost and AppLovin keep
 * isShowPending_ between the two, to tell a failed show from a failed load.
 */
#include "libraries/ads/video_networks.hpp"

#include "config/config.hpp"
#include "libraries/display/loading_modal.hpp"
#include "platform/display/display.hpp"

#include <utility>

namespace morvane {

namespace {

using Ids = AdConfiguration::Ids;
using Kind = AdEvent::Kind;

// The id from the ad entry wins; the one from the config serves only when that is empty.
std::string idOr(const Ids& ids, const std::string& setting) {
    return ids.appID.empty() ? setting : ids.appID;
}

class Chartboost final : public VideoAdapter {
public:
    Chartboost(const AdServices& services, VideoSdk& sdk) : VideoAdapter("chartboost", services, sdk) {}

    void remove(const std::string& /*placement*/) override { sdk_.hide(); }

private:
    static constexpr Milliseconds LoadRetryDelay = 1000;

    // The kit has one slot for all rewarded placements, so each of them maps to RewardedVideo. An
    // interstitial keeps its name.
    static std::string sdkPlacement(const std::string& placement) {
        return placement == Wall ? "moreApps" : checkRewardVideo(placement) ? RewardedVideo : placement;
    }

    VideoSdk::Options optionsFor(const Ids& ids) const override {
        return {.appId = ids.appID, .appSignature = ids.appSignature, .autoCacheAds = true};
    }

    bool serves(const std::string& placement) const override {
        return checkRewardVideo(placement) || placement == Interstitial || placement == Wall;
    }

    // Before the kit is ready, this calls itself again every second. If prepare() comes at 0 ms
    // and "init" at 2300 ms, the tries at 0, 1000 and 2000 ms only wait, and the one at 3000 ms
    // loads.
    void load(const std::string& placement) override {
        if (isSdkReady_)
            sdk_.load(sdkPlacement(placement));
        else
            retries_ +=
                services_.display.clock().after(LoadRetryDelay, [this, placement] { load(placement); });
    }

    // A kit that is ready but has nothing loaded passes false, so the show fails even on the
    // simulator. Only a kit that is not ready yet lets the simulator pay.
    void play(const std::string& placement) override {
        isShowPending_ = isSdkReady_ && sdk_.isLoaded(sdkPlacement(placement));
        if (isShowPending_)
            sdk_.show(sdkPlacement(placement));
        else
            reportUnplayed(!isSdkReady_);
    }

    Kind interpret(const VideoSdk::Event& event) override {
        const std::string& phase = event.phase;
        if (phase == "init") {
            // Must come before load(), which would otherwise only set a timer.
            isSdkReady_ = true;
            load(RewardedVideo);
        }
        // A "failed" with no show pending concerns a load and stays Other. The exchange also
        // clears the flag, so a second "failed" does not report the same show twice.
        if (phase == "failed" && std::exchange(isShowPending_, false))
            return failed();
        if (phase == "reward" || phase == "closed")
            isShowPending_ = false;
        return phase == "reward" ? Kind::Reward : Kind::Other;
    }

    std::string wordFor(const VideoSdk::Event& event) const override { return event.phase; }

    bool isSdkReady_ = false;
    bool isShowPending_ = false;
    Scope retries_;
};

class Vungle final : public VideoAdapter {
public:
    Vungle(const AdServices& services, VideoSdk& sdk) : VideoAdapter("vungle", services, sdk) {}

private:
    VideoSdk::Options optionsFor(const Ids& ids) const override {
        const Config& config = services_.config;
        return {.appId =
                    idOr(ids, config.isAndroid() ? config.keys.vungleAppIdAndroid : config.keys.vungleAppId),
                .provider = key};
    }

    // Shows without asking whether a video is loaded, so a show that cannot start is learnt of
    // from an "adStart" event with an error.
    void play(const std::string& /*placement*/) override { sdk_.show("incentivized"); }

    Kind interpret(const VideoSdk::Event& event) override {
        if (event.type == "adStart" && event.isError)
            return failed();
        if (event.type == "adView" || event.type == "adEnd")
            services_.loadingModal.hideModal();
        // Only a view that was completed without an error pays. "adEnd" hides the modal but never
        // pays, so a video with both events is not rewarded twice.
        return event.type == "adView" && event.isCompletedView && !event.isError ? Kind::Reward : Kind::Other;
    }

    std::string wordFor(const VideoSdk::Event& /*event*/) const override { return "unknown_event"; }
};

class AppLovin final : public VideoAdapter {
public:
    AppLovin(const AdServices& services, VideoSdk& sdk) : VideoAdapter("applovin", services, sdk) {}

    // Without this, a "loaded" event that came after the removal could still start the video.
    void remove(const std::string& /*placement*/) override { isShowPending_ = false; }

private:
    VideoSdk::Options optionsFor(const Ids& ids) const override {
        return {.appId = idOr(ids, services_.config.keys.applovinSdkKey), .verboseLogging = true};
    }

    void load(const std::string& /*placement*/) override { sdk_.load(RewardedVideo); }

    void play(const std::string& /*placement*/) override {
        isShowPending_ = sdk_.isLoaded(RewardedVideo);
        if (isShowPending_)
            sdk_.show(RewardedVideo);
        else
            reportUnplayed();
    }

    Kind interpret(const VideoSdk::Event& event) override {
        const std::string& phase = event.phase;
        if (phase == "init")
            load(RewardedVideo);
        // A video that loads while a show is still pending is shown at once. The flag is cleared
        // first, so one request leads to one such show.
        if (phase == "loaded" && std::exchange(isShowPending_, false))
            sdk_.show(RewardedVideo);
        if (phase == "failed" && std::exchange(isShowPending_, false))
            return failed();
        // Once the video is on screen or over, a later "loaded" or "failed" belongs to the next
        // video and must not touch this show.
        if (phase == "displayed" || phase == "playbackBegan" || phase == "hidden" || phase == "playbackEnded")
            isShowPending_ = false;
        const bool isVideo = event.type == "incentivizedInterstitial" || event.type == Interstitial ||
                             event.type == RewardedVideo;
        return phase == "playbackEnded" && isVideo && !event.isError ? Kind::Reward : Kind::Other;
    }

    bool isShowPending_ = false;
};

class UnityAds final : public VideoAdapter {
public:
    UnityAds(const AdServices& services, VideoSdk& sdk) : VideoAdapter("unityads", services, sdk) {}

private:
    VideoSdk::Options optionsFor(const Ids& ids) const override {
        return {.appId = idOr(ids, services_.config.keys.unityadsGameId)};
    }

    // No pending flag is kept here: isLoaded() alone decides between showing and reporting.
    void play(const std::string& /*placement*/) override {
        if (sdk_.isLoaded(RewardedVideo))
            sdk_.show(RewardedVideo);
        else
            reportUnplayed();
    }

    Kind interpret(const VideoSdk::Event& event) override {
        if (event.phase == "failed")
            return failed();
        return event.phase == "completed" && !event.isError ? Kind::Reward : Kind::Other;
    }
};

} // namespace

// Nothing starts here; each adapter waits for its init(). They hold references to the services and
// the kits, which must outlive them.
std::vector<std::unique_ptr<VideoAdapter>> newVideoAdapters(const AdServices& services,
                                                            const VideoSdks& sdks) {
    std::vector<std::unique_ptr<VideoAdapter>> adapters;
    adapters.push_back(std::make_unique<Chartboost>(services, sdks.chartboost));
    adapters.push_back(std::make_unique<Vungle>(services, sdks.vungle));
    adapters.push_back(std::make_unique<AppLovin>(services, sdks.applovin));
    adapters.push_back(std::make_unique<UnityAds>(services, sdks.unityads));
    return adapters;
}

} // namespace morvane
