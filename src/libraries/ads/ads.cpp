/*
 * Routes ad placements to the adapters of their networks and turns the adapters' events into
 * answers, parking and reports. init() fetches the configuration, configure() starts the named
 * networks, and only then does show() reach an adapter. Events from the adapters come back through
 * eventHandler(), which answers the one pending video request, tries fallback placements, and
 * hides the other ads while one covers them. hide() and display() share a counter, so ads return
 * only after as many displays as hides.
 */
#include "libraries/ads/ads.hpp"

#include "config/config.hpp"
#include "libraries/ads/tindle_ads.hpp"
#include "libraries/ads/video_networks.hpp"
#include "libraries/ads/webview_ads.hpp"
#include "libraries/display/loading_modal.hpp"
#include "libraries/network/network.hpp"
#include "libraries/network/reply.hpp"
#include "platform/display/display.hpp"
#include "platform/display/widgets/alerts.hpp"
#include "platform/services/device.hpp"

#include <nlohmann/json.hpp>

namespace morvane {

namespace {

// The tenth early show in a row is dropped, so nine waits of 100 ms give the configuration about
// 900 ms to arrive.
constexpr int ShowAttempts = 10;
constexpr Milliseconds ShowRetryDelay = 100;
// The request that the server is told about, if this many in a row have brought no video.
constexpr int ReportedAttempt = 5;

Alert failureAlert(Ads::Language language) {
    if (language == Ads::Language::Kr)
        return {"시청 실패", "동영상이 없습니다. 나중에 확인하십시오."};
    return {"視聴失敗", "見ることができる動画がありません。しばらく経ったあとで試してください。"};
}

} // namespace

struct Ads::VideoRequest : Job {
    Callback onSuccess;
    Callback onFailure;
};

Ads::Ads(const AdServices& services, const VideoSdks& sdks)
    : services_(services), videoAdapters_(newVideoAdapters(services_, sdks)),
      webviewAds_(std::make_unique<WebviewAds>(services_)),
      tindleAds_(std::make_unique<TindleAds>(services_)) {
    // Listening starts before any adapter is initialised, so that nothing an adapter reports while
    // starting is lost.
    const auto listen = [this](AdAdapter& adapter) {
        jobs_ += adapter.addEventListener([this](const AdEvent& event) { eventHandler(event); });
    };
    for (const auto& adapter : videoAdapters_)
        listen(*adapter);
    listen(*webviewAds_);
    listen(*tindleAds_);
}

// Defined here because the header only declares the adapter classes, and the unique_ptr members
// need their full types to destroy them.
Ads::~Ads() = default;

void Ads::init(Language language) {
    language_ = language;
    const Network::Fields fields{{"platform", services_.config.platformName},
                                 {"language", services_.device.language},
                                 {"height", std::to_string(services_.device.pixelHeight)},
                                 {"uid", "1"},
                                 {"ver", std::to_string(app_ver)},
                                 {"login_num", "1"}};
    jobs_ += services_.network.request(
        services_.config.UrlBase() + "ads/init.php", fields, [this](const Network::Reply& reply) {
            // A reply without an "ads" array is passed on as null, the same as a network error.
            configure(reply && fieldOf(*reply, "ads").is_array() ? reply : nullptr);
        });
}

void Ads::configure(const Network::Reply& reply) {
    if (reply) {
        configuration_.read(fieldOf(*reply, "ads"));
        if (const auto url = textOf(*reply, "remote_popup"))
            dispatchEvent(RemotePopupNamed{*url});
        const Json& share = fieldOf(*reply, "share");
        dispatchEvent(HiddenWall{isTrue(*reply, "hidden_wall"), share.is_null() ? nullptr : &share});
        startAdapters();
    }
    // Set even after a failure, so that shows stop retrying; with no adapter started they then
    // find none. It is set after the adapters start and before the event, so a listener of AdsInit
    // can show an ad at once.
    isReady_ = true;
    dispatchEvent(AdsInit{reply});
}

void Ads::startAdapters() {
    const auto& named = configuration_.named;
    for (const auto& adapter : videoAdapters_) {
        if (const auto ids = named.find(adapter->key); ids != named.end()) {
            adapters_[adapter->key] = adapter.get();
            adapter->init(ids->second);
        }
    }
    // One adapter serves both keys, so naming either registers both. With only "applipromotion"
    // named, a banner that still has its default service "nend" finds the adapter too.
    if (named.contains("nend") || named.contains("applipromotion")) {
        adapters_["nend"] = adapters_["applipromotion"] = webviewAds_.get();
        webviewAds_->init(configuration_.webUrls);
    }
    if (named.contains("tindle")) {
        adapters_["tindle"] = tindleAds_.get();
        tindleAds_->init(configuration_.inHouseUrls);
    }
}

// Null when the placement has no service or when its network was not started, so callers check
// before use.
AdAdapter* Ads::adapterOf(const std::string& placement) const {
    const auto found = adapters_.find(configuration_.serviceOf(placement));
    return found == adapters_.end() ? nullptr : found->second;
}

Handle Ads::show(const std::string& placement, Callback onSuccess, Callback onFailure) {
    if (request_)
        request_->cancel();
    // The request is in place before the show, since the adapter may report the reward or failure
    // before it returns.
    request_ = std::make_shared<VideoRequest>();
    request_->onSuccess = std::move(onSuccess);
    request_->onFailure = std::move(onFailure);
    // Taken before the show, because an immediate answer empties request_.
    Handle handle(request_);
    show(placement);
    return handle;
}

void Ads::show(const std::string& placement, const AdOptions& options) {
    if (!isReady_)
        return retry(placement, options);
    retries_.erase(placement);
    // Only the first placement counts as an attempt and draws a network; a fallback such as
    // "rewardedVideo2" keeps the service that the configuration gave it.
    if (placement == RewardedVideo) {
        ++attempts_;
        configuration_.selectVideo(services_.display.random());
    }
    AdAdapter* adapter = adapterOf(placement);
    // The in-house interstitial is dropped, not parked, while anything hides the ads.
    if (placement == Interstitial && adapter == tindleAds_.get() && hide_counter_ > 0)
        return;
    if (adapter)
        adapter->show(placement, options);
    // Recorded even without an adapter, which is why hide() checks for one again.
    showing_ads_.insert(placement);
}

void Ads::retry(const std::string& placement, const AdOptions& options) {
    Retry& record = retries_[placement];
    if (++record.count >= ShowAttempts)
        return;
    record.timer = services_.display.clock().after(ShowRetryDelay, [this, placement, options] {
        // No video starts for a popup that has closed in the meantime.
        if (!checkRewardVideo(placement) || isAwaitingVideo())
            show(placement, options);
    });
}

void Ads::prepare(const std::string& placement) {
    if (AdAdapter* adapter = adapterOf(placement))
        adapter->prepare(placement);
}

void Ads::remove(const std::string& placement) {
    // Without this, a show still waiting for the configuration would bring the ad up after its
    // removal.
    if (const auto record = retries_.find(placement); record != retries_.end())
        record->second.timer.cancel();
    if (AdAdapter* adapter = adapterOf(placement))
        adapter->remove(placement);
    showing_ads_.erase(placement);
}

void Ads::hide(const std::string& spared) {
    ++hide_counter_;
    for (const std::string& placement : showing_ads_) {
        AdAdapter* adapter = adapterOf(placement);
        // Rewarded videos are never parked. A nested hide may meet a placement that is parked
        // already, which the set keeps once.
        if (adapter && placement != spared && !checkRewardVideo(placement)) {
            parked_.insert(placement);
            adapter->unreveal(placement);
        }
    }
    isVisible_ = false;
    dispatchEvent(AdsHide{});
}

void Ads::display(const std::string& spared) {
    // Stopping at 0 keeps a display without a hide from cancelling out the next hide.
    hide_counter_ = std::max(hide_counter_ - 1, 0);
    // After two hides the first display leaves 1 and does nothing, and the second reaches 0. The
    // return is put off to the clock, so a hide that follows straight away can still prevent it.
    if (hide_counter_ == 0)
        jobs_ += services_.display.clock().after(0, [this, spared] { bringBack(spared); });
}

void Ads::bringBack(const std::string& spared) {
    // Checked again because the counter may have risen since the timer was set. When two timers
    // were set, the second finds the ads visible and sends no second AdsDisplay.
    if (isVisible_ || hide_counter_ > 0)
        return;
    // The set is emptied before anything is revealed. It holds only placements that had an adapter
    // when hide() took them, and not the rewarded video, whose service changes with each draw.
    for (const std::string& placement : std::exchange(parked_, {})) {
        if (placement != spared)
            adapterOf(placement)->reveal(placement);
    }
    isVisible_ = true;
    dispatchEvent(AdsDisplay{});
}

void Ads::onOpenUrl(const std::string& url) {
    webviewAds_->endedRewardedVideo(url);
}

void Ads::eventHandler(const AdEvent& event) {
    using enum AdEvent::Kind;
    // A failure during a request stays inside while a fallback remains; listeners hear of it from
    // fail() once none is left. Without a request it is passed on like any other event.
    if (event.kind == RewardFailed && checkRewardVideo(event.placement) && isAwaitingVideo()) {
        if (!tryFallback())
            fail(event);
        return;
    }
    if (event.kind == Error)
        postErroReport(event.provider, event.response);
    if (event.kind == Reward)
        reward();
    dispatchEvent(event);

    // An in-house page that covers the screen keeps the other ads away.
    if (event.placement == "kelpin")
        return;
    if (event.kind == Showed)
        hide(event.placement);
    if (event.kind == Closed) {
        display(event.placement);
        showing_ads_.erase(event.placement);
    }
}

bool Ads::isAwaitingVideo() const {
    return request_ && request_->isActive();
}

// Needs a pending request. It is taken out of request_ and cancelled before the callback runs, so
// the callback may ask for another video without that one being overwritten, and a second event
// finds nothing to answer.
void Ads::answer(Callback VideoRequest::*callback) {
    const auto request = std::exchange(request_, nullptr);
    request->cancel();
    ((*request).*callback)();
}

void Ads::reward() {
    // Reset before the callback, so that a video requested from within it counts as attempt 1.
    attempts_ = 0;
    fallbackIndex_ = 1;
    if (isAwaitingVideo())
        answer(&VideoRequest::onSuccess);
}

bool Ads::tryFallback() {
    // With the index at 1 the next placement is "rewardedVideo2". The search ends at the first
    // number without a service, so a gap hides those behind it.
    const std::string next = RewardedVideo + std::to_string(fallbackIndex_ + 1);
    if (configuration_.serviceOf(next).empty())
        return false;
    ++fallbackIndex_;
    show(next);
    return true;
}

void Ads::fail(const AdEvent& event) {
    answer(&VideoRequest::onFailure);
    services_.loadingModal.hideModal();
    services_.alerts.show(failureAlert(language_));
    dispatchEvent(event);
    // Equality sends the report on the fifth attempt only, not again on the sixth and later ones.
    if (attempts_ == ReportedAttempt)
        postErroReport("all", encodeJson({{"type", "not loading"}, {"message", "Ads were not loading"}}));
}

void Ads::postErroReport(const std::string& provider, const std::string& eventJson) {
    const Network::Fields fields{{"appName", project_name},
                                 {"version", std::to_string(app_ver)},
                                 {"os", services_.config.platformName},
                                 {"provider", provider},
                                 {"eventJson", eventJson}};
    jobs_ += services_.network.request(services_.config.server + "/side/vornel/error_reports.php", fields,
                                       [](const Network::Reply&) {});
}

} // namespace morvane
