#pragma once

#include "libraries/ads/ad_configuration.hpp"
#include "libraries/ads/ads_object.hpp"
#include "libraries/event_dispatcher.hpp"

#include <memory>
#include <set>

namespace morvane {

class TindleAds;
class VideoAdapter;
class WebviewAds;
struct VideoSdks;

// The configuration request has ended and the networks are started.
struct AdsInit {
    static constexpr std::string_view name = "ads-init";
    // Null after a network error. Shared, so that work on it may go on after the event.
    std::shared_ptr<const Json> data;
};

struct HiddenWall {
    static constexpr std::string_view name = "hidden_wall";
    bool result;
    const Json* share; // null when the reply has none
};

struct AdsHide {
    static constexpr std::string_view name = "ads-hide";
};

struct AdsDisplay {
    static constexpr std::string_view name = "ads-display";
};

// The ad service. It asks the server which network serves which placement, and routes every placement to the
// adapter of that network. A show that comes before the answer is tried again for about a second, and then
// dropped. Besides the events above it dispatches `RemotePopupNamed` and the adapters' `AdEvent`s.
class Ads : public EventDispatcher {
public:
    // Of the alert that says that there is no video.
    enum class Language { Jp, Kr };

    Ads(const AdServices& services, const VideoSdks& sdks);
    ~Ads();

    void init(Language language = Language::Jp);

    // Asks for a rewarded video. At most one of the callbacks is called, once, perhaps before this returns:
    // `onSuccess` when the video was watched, `onFailure` when no network has one, after which the player is
    // told so. Neither is called when the player abandons the video or nothing serves the placement, so the
    // caller must let the player ask again. A later request, or dropping the handle, ends this one.
    //
    //     keep(context.ads.show(RewardedVideo, [this] { grant(); }, [this] { close(); }));
    Handle show(const std::string& placement, Callback onSuccess, Callback onFailure);
    void show(const std::string& placement, const AdOptions& options = {});
    void prepare(const std::string& placement);
    void remove(const std::string& placement);

    // Parks the placements that are showing, and brings them back. Hides nest.
    void hide(const std::string& spared = {});
    void display(const std::string& spared = {});

    // A URL opened the running game: it may prove that a video was watched in the browser.
    void onOpenUrl(const std::string& url);

    // From a request for a rewarded video until it is answered or ended.
    bool isAwaitingVideo() const;

private:
    struct VideoRequest;

    struct Retry {
        int count = 0;
        Handle timer;
    };

    void configure(const std::shared_ptr<const Json>& reply);
    void startAdapters();
    AdAdapter* adapterOf(const std::string& placement) const;
    void retry(const std::string& placement, const AdOptions& options);
    void bringBack(const std::string& spared);
    void eventHandler(const AdEvent& event);
    void answer(Callback VideoRequest::*callback);
    void reward();
    bool tryFallback();
    void fail(const AdEvent& event);
    void postErroReport(const std::string& provider, const std::string& eventJson);

    AdServices services_;
    Language language_ = Language::Jp;
    AdConfiguration configuration_;
    bool isReady_ = false;

    // In the order in which they are started.
    std::vector<std::unique_ptr<VideoAdapter>> videoAdapters_;
    std::unique_ptr<WebviewAds> webviewAds_;
    std::unique_ptr<TindleAds> tindleAds_;
    // Those that have been started, by service key.
    std::map<std::string, AdAdapter*> adapters_;

    std::map<std::string, Retry> retries_;
    std::set<std::string> showing_ads_;
    std::set<std::string> parked_;
    int hide_counter_ = 0;
    bool isVisible_ = true;

    std::shared_ptr<VideoRequest> request_;
    int attempts_ = 0;      // since the last reward
    int fallbackIndex_ = 1; // of the placement that was tried last
    Scope jobs_;
};

} // namespace morvane
