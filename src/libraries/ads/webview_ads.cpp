/*
 * Shows web-page ads in views that are made hidden, then sized, placed and revealed by show().
 * init() must run first, because prepare() and show() answer "fail" for a name it has not
 * registered. Each view sends its page requests to handleRequest(), which lets them pass, opens
 * them in the browser or drops the view. All placements share isWallOpen_, which the wall
 * network's pages switch through their requests. The rewarded video uses no view to play:
 * showRewardedVideo() saves a session id and opens the browser, and endedRewardedVideo() checks
 * the answer against that id.
 */
#include "libraries/ads/webview_ads.hpp"

#include "config/config.hpp"
#include "libraries/analytics.hpp"
#include "libraries/lib.hpp"
#include "libraries/library.hpp"
#include "libraries/loadsave.hpp"
#include "libraries/print.hpp"
#include "platform/core/digest.hpp"
#include "platform/display/display.hpp"
#include "platform/services/url_opener.hpp"

namespace morvane {

namespace {

constexpr const char* Provider = "webviewAds";
constexpr const char* SessionFile = "session_id.txt";
constexpr int SessionIdLength = 7;
// It gets a fresh ad at every show, so nothing is loaded ahead for it.
const std::string ThreadBar = "thread_native_bar";

// The position is the top left corner. A placement that has no box of its own needs all of it from the
// options.
std::optional<AdBox> boxOf(const std::string& placement, const AdOptions& options) {
    // These boxes are starting values: the options of a show are laid over them.
    static const std::map<std::string, AdBox> Defaults{{"icon", {{0, H / 2 + 10}, {W, 120}}},
                                                       {"header", {{0, 0}, {W, 100}}},
                                                       {"footer", {{0, H - 100}, {W, 100}}},
                                                       {"wall", {{0, 0}, {W, H}}},
                                                       {"interstitial", {{0, 0}, {W, H}}}};
    if (const auto found = Defaults.find(placement); found != Defaults.end())
        return found->second.with(options);
    if (options.x && options.y && options.width && options.height)
        return AdBox().with(options);
    return std::nullopt;
}

} // namespace

WebviewAds::~WebviewAds() {
    // The views hang on the display's top layer, not on this object, so they would stay on screen
    // after it.
    for (const auto& [name, placement] : placements_)
        placement.view.remove();
}

void WebviewAds::init(const AdUrls& urls) {
    for (const auto& [name, url] : urls) {
        // The URL must be in place before prepare(), which looks the name up and loads the page
        // from it.
        placements_[name].url = url;
        prepare(name);
    }
}

void WebviewAds::prepare(const std::string& placement) {
    if (!placements_.contains(placement))
        return announce("fail", placement);
    if (placement == ThreadBar)
        placements_[placement].view.remove();
    else
        makeView(placement, boxOf(placement, {}).value_or(AdBox{{}, {W, 100}}).size);
    announce("prepared", placement);
}

// Replaces any earlier view, so the placement counts as not shown until the next show().
void WebviewAds::makeView(const std::string& name, Size size) {
    Placement& placement = placements_[name];
    placement.view.remove();
    placement.isShown = false;
    placement.view = newAdView(services_, services_.display.top(), size, placement.url).hidden();
    placement.view->onRequest(
        [this, name](const PageRequest& request) { return handleRequest(name, request); });
}

void WebviewAds::show(const std::string& placement, const AdOptions& options) {
    if (!placements_.contains(placement))
        return announce("fail", placement);
    Placement& shown = placements_[placement];
    // Kept because handleRequest() shows the thread bar again with the same options after a tap.
    shown.options = options;
    if (placement == RewardedVideo)
        return showRewardedVideo(shown.url);
    const auto box = boxOf(placement, options);
    if (!box)
        return services_.print("ERROR : 座標、サイズが指定されていません");
    // A wall page may appear only after its own request has opened the wall; until then the show
    // ends here without an event.
    if (isWallPage(shown.url) && !isWallOpen_)
        return;

    services_.analytics.logEvent("ads-show", {{"type", placement}, {"url", basename(shown.url)}});
    // Other placements lack a view here after a tap on an outward link or the closing of the wall.
    if (placement == ThreadBar || !shown.view)
        makeView(placement, box->size);
    shown.view->setSize(box->size);
    // Views are placed by their centre: a header W wide and 100 high at the top left corner goes
    // to (W / 2, 50).
    shown.view->at(Rect::at(box->position, box->size).center()).toFront();
    shown.view->isVisible = shown.isShown = true;
    announce("showed", placement);
}

void WebviewAds::park(const std::string& placement, bool isParked) {
    // Unparking reveals only what show() had revealed, so a view that is merely loaded ahead stays
    // hidden.
    if (const auto found = placements_.find(placement); found != placements_.end() && found->second.view)
        found->second.view->isVisible = found->second.isShown && !isParked;
}

bool WebviewAds::handleRequest(const std::string& name, const PageRequest& request) {
    if (request.isError)
        isWallOpen_ = false;
    if (isWallPage(request.url))
        return handleWallRequest(request);
    // The result says whether the page may go on with the request. Wall pages have been dealt with
    // above, so their links never get here.
    if (!isOutwardLink(request))
        return !request.isError;

    const std::string target = basename(request.url);
    if (name == ThreadBar)
        services_.analytics.logEvent("ads-action", {{"type", name}, {"url", target}});
    else
        services_.analytics.logEvent("ads-action", {{"url", target}});
    services_.urlOpener.open(request.url);
    // The tapped ad is used up. The next show() makes a new view, and the thread bar gets its new
    // one at once.
    placements_[name].view.remove();
    if (name == ThreadBar)
        show(name, placements_[name].options);
    isWallOpen_ = false;
    return false;
}

// The ad-wall network's pages open and close their wall by asking for "wall" URLs in turn.
bool WebviewAds::handleWallRequest(const PageRequest& request) {
    const Config& config = services_.config;
    bool isAllowed = !request.isError;
    if (contains(request.url, "wall") && (config.isIos() || (config.isAndroid() && request.isLink()))) {
        // The first "wall" request finds the wall closed, passes and opens it. The second finds it
        // open, is refused and so falls through to the closing below.
        isAllowed &= !isWallOpen_;
        isWallOpen_ = true;
    } else if (isAllowed && contains(request.url, "open")) {
        services_.urlOpener.open(request.url);
        isAllowed = false;
    }
    if (isAllowed)
        return true;
    isWallOpen_ = false;
    for (const auto& [name, placement] : placements_) {
        if (name == Wall || name == Interstitial)
            placement.view.remove();
    }
    return false;
}

// With no host configured, no page counts as a wall page.
bool WebviewAds::isWallPage(const std::string& url) const {
    const std::string& host = services_.config.keys.adWallHost;
    return !host.empty() && contains(url, host);
}

void WebviewAds::showRewardedVideo(const std::string& url) {
    if (!services_.config.isIos() && !services_.config.isAndroid())
        return;
    const std::string session = randomString(services_.display.random(), SessionIdLength);
    Files& files = services_.display.files();
    // What stands under its name and is not one that a show wrote is kept aside before it is written over.
    if (const FileText found = files.readAtMost(SessionFile, SessionIdLength); found.isDamaged())
        files.keepDamaged(SessionFile, found.fault);
    // Written before the browser opens, so the id is there to check the answer. A new show
    // overwrites it, and a proof for the earlier one then fails.
    writeText(files, SessionFile, session);
    // The configured URL must have no query of its own, since this starts one.
    services_.urlOpener.open(url + "?session=" + session);
}

void WebviewAds::endedRewardedVideo(const std::string& url) {
    const std::string solt = wordAfter(url, "solt=");
    const std::string hash = wordAfter(url, "hash=");
    if (solt.empty() || hash.empty())
        return;
    Files& files = services_.display.files();
    const FileText found = files.readAtMost(SessionFile, SessionIdLength);
    if (found.isDamaged())
        files.keepDamaged(SessionFile, found.fault);
    const std::optional<std::string>& session = found.text;
    // The digest covers the id followed directly by the solt: id "abc1234" and solt "99" need the
    // SHA-256 of "abc123499". A wrong answer leaves the file, so the right one can still pay.
    if (!session || sha256(*session + solt) != hash)
        return announce("failed", RewardedVideo);
    // Removed before the reward goes out, so the same URL cannot pay twice.
    files.remove(SessionFile);
    dispatchEvent({AdEvent::Kind::Reward, Provider, RewardedVideo});
}

void WebviewAds::announce(const std::string& phase, const std::string& placement) const {
    dispatchEvent({AdEvent::Kind::Other, Provider, placement, phase});
}

} // namespace morvane
