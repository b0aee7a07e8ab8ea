/*
 * Shows web-page ads for four placements on the display's top layer and announces when each is
 * showed and closed. `show` picks the placement, and from then on the requests that its page makes
 * decide whether it stays, closes or opens the browser. The wall, the affiliate page and Kelpin
 * are built when shown, and their refs mark them as open. The interstitial's page is loaded hidden
 * beforehand, and since its group outlives the close by a fade, a flag of its own says whether it
 * is shown.
 */
#include "libraries/ads/tindle_ads.hpp"

#include "config/config.hpp"
#include "libraries/display/touch.hpp"
#include "libraries/lib.hpp"
#include "libraries/print.hpp"
#include "platform/display/display.hpp"
#include "platform/display/image.hpp"
#include "platform/services/url_opener.hpp"

#include <utility>

namespace morvane {

namespace {

using enum AdEvent::Kind;

const std::string Affiliate = "affiliate";
const std::string Kelpin = "kelpin";

constexpr Point Center{CENTER_X, CENTER_Y};
constexpr Point OffScreen{2 * W, 2 * H};
// By `AdOptions::Direction`.
constexpr Point WallOffsets[] = {{W, 0}, {-W, 0}, {0, -H}, {0, H}};

constexpr Milliseconds SlideTime = 200;
constexpr Milliseconds FadeInTime = 100;
constexpr Milliseconds FadeTime = 230;
constexpr float CloseStripHeight = 80;

bool isCloseLink(const PageRequest& request) {
    // "close" counts anywhere in the address, not just as a whole word or path.
    return request.isLink() && contains(request.url, "close");
}

} // namespace

TindleAds::TindleAds(const AdServices& services)
    : services_(services), interstitialBox_{{CENTER_X, CENTER_Y + 56}, {600, 500}} {}

TindleAds::~TindleAds() {
    // All of these lie in the display's layer, and their handlers capture this object, so none may
    // outlive it.
    wall_.remove();
    affiliate_.remove();
    interstitialView_.remove();
    interstitial_.remove();
    kelpin_.remove();
}

void TindleAds::init(AdUrls urls) {
    urls_ = std::move(urls);
    prepare(Interstitial);
}

void TindleAds::prepare(const std::string& placement) {
    // While an interstitial's group exists nothing is prepared, as the end of its fade-out does
    // that.
    if (placement == Interstitial && urls_.contains(Interstitial) && !interstitial_)
        prepareInterstitial();
}

void TindleAds::show(const std::string& placement, const AdOptions& options) {
    // Past this check the placement has an address, which the lookups in `urls_` below rely on.
    if (!urls_.contains(placement))
        return;
    if (placement == Wall)
        showKvWall(options);
    else if (placement == Affiliate)
        showAffiliate(options);
    else if (placement == Interstitial)
        showInterstitial(options);
    else if (placement == Kelpin)
        showKelpin(options);
    else
        services_.print.fields({"ads_typeが対応していません", placement});
}

void TindleAds::remove(const std::string& placement) {
    // Only these two can be taken away from outside; the wall and the affiliate page close through
    // their own page or icon.
    if (placement == Interstitial)
        removeInterstitial();
    if (placement == Kelpin && kelpin_) {
        kelpin_.remove();
        announce(Closed, Kelpin);
    }
}

void TindleAds::showKvWall(const AdOptions& options) {
    if (wall_)
        return;
    // One whole screen away from the centre: with the offset {W, 0} the wall starts just past the
    // right edge and slides left. It leaves the same way.
    const Point start = Center + WallOffsets[static_cast<std::size_t>(options.direction)];
    const auto close = [this] {
        wall_.remove();
        announce(Closed, Wall);
    };
    wall_ = newAdView(services_, services_.display.top(), {W, H}, urls_[Wall], true).at(start);
    wall_->tween(SlideTime).to(Center).ease(Ease::InQuad);
    // The answer says whether the page may go on with the request itself; what is handled here is
    // answered with false.
    wall_->onRequest([this, start, close](const PageRequest& request) {
        // Without its page the wall would have no way out.
        if (request.isError || opensBrowser(request, "store"))
            close();
        else if (isCloseLink(request))
            wall_->tween(SlideTime).to(start).ease(Ease::InQuad).then(close);
        else
            return true;
        return false;
    });
    announce(Showed, Wall);
}

void TindleAds::showAffiliate(const AdOptions& options) {
    if (affiliate_)
        return;
    // Unless the options change it, the box leaves 50 free at each side, 150 above, where the
    // close icon lies, and 50 below.
    const AdBox box = AdBox{{CENTER_X, CENTER_Y + 50}, {W - 100, H - 200}}.with(options);
    affiliate_ = services_.display.top().add<Group>();
    Rectangle& backdrop = createBlackFilter(*affiliate_).faded(0);
    backdrop.tween(FadeTime).alpha(1);
    WebView& view =
        newAdView(services_, *affiliate_, box.size, urls_[Affiliate]).at(box.position).scaled(0.1F);
    view.tween(FadeTime).scale(1).ease(Ease::OutBack);

    const auto removeAffiliate = [this, &backdrop, &view] {
        // Inert first, so that no second tap or link closes it again during the fade. `affiliate_`
        // stays set until the fade ends, so a `show` before then does nothing.
        affiliate_->isInert = true;
        // The opening tween may still be running and would scale the page up again.
        view.cancelTweens();
        view.scaled(0.1F);
        backdrop.tween(FadeTime).alpha(0).then([this] { affiliate_.remove(); });
        announce(Closed, Affiliate);
    };
    newCloseIcon(*affiliate_, removeAffiliate).at(W - 90, 60);
    view.onRequest([this, removeAffiliate](const PageRequest& request) {
        // `opensBrowser` opens the link as it tests it, so it comes first: a product link that
        // also contains "close" still reaches the browser.
        const bool isLeaving = opensBrowser(request, "product") || isCloseLink(request);
        if (isLeaving)
            removeAffiliate();
        return !isLeaving;
    });
    announce(Showed, Affiliate);
}

void TindleAds::prepareInterstitial() {
    // Once shown, the page lies inside the old group; before that, it lies on the top layer alone.
    // Both go, whichever is the case.
    interstitialView_.remove();
    interstitial_.remove();
    interstitialView_ =
        newAdView(services_, services_.display.top(), interstitialBox_.size, urls_[Interstitial]).hidden();
    interstitialView_->onRequest([this](const PageRequest& request) {
        if (isOutwardLink(request))
            services_.urlOpener.open(request.url);
        else if (!isCloseLink(request))
            return true;
        // Reached by outward links as well as close links, so following the ad also closes it.
        removeInterstitial();
        return false;
    });
}

void TindleAds::showInterstitial(const AdOptions& options) {
    if (is_shown_interstitial_)
        return;
    is_shown_interstitial_ = true;
    // The options stay in the box, so later interstitials start from them.
    interstitialBox_ = interstitialBox_.with(options);
    // A group that is still there is the last interstitial fading out, with an inert page, so a
    // fresh page takes its place. The page is also made here if none was prepared.
    if (interstitial_ || !interstitialView_)
        prepareInterstitial();

    interstitial_ = services_.display.top().add<Group>();
    createBlackFilter(*interstitial_, 0.8F).faded(0).tween(FadeInTime).alpha(1);
    Group& effect = interstitial_->add<Group>().at(Center).faded(0);
    const float frameHeight = effect.add<Image>(ImagesDir + "ads/popup.jpg").height();
    // A strip along the frame's lower edge, measured from its centre: a frame 600 high puts the
    // strip's middle at 260, so it covers 220 to 300.
    newHitArea(effect, 600, CloseStripHeight).at(0, (frameHeight - CloseStripHeight) / 2).onTap([this] {
        removeInterstitial();
    });
    // Into the group and not into `effect`, so the page does not fade in with the frame, but does
    // move and fade out with the group.
    interstitial_->insert(*interstitialView_);
    interstitialView_->at(interstitialBox_.position + Point{0, services_.config.isAndroid() ? 10.0F : 0});
    interstitialView_->isVisible = true;
    // The task is kept so that `removeInterstitial` can tell whether `Showed` is still to be
    // announced.
    interstitialFadeIn_ = effect.tween(FadeInTime)
                              .alpha(1)
                              .ease(Ease::OutBack)
                              .then([this] { announce(Showed, Interstitial); })
                              .task();
}

void TindleAds::removeInterstitial() {
    // The strip, the page's links and `remove` can all ask for this; only the first after a show
    // goes on.
    if (!std::exchange(is_shown_interstitial_, false))
        return;
    // The ad service counts the two against each other, so they come in order however fast the player is.
    if (interstitialFadeIn_.isActive()) {
        // Closed 40 ms into the 100 ms fade, it announces `Showed` now and then `Closed`. Without
        // the cancel, the fade would announce `Showed` again afterwards.
        interstitialFadeIn_.cancel();
        announce(Showed, Interstitial);
    }
    announce(Closed, Interstitial);
    interstitialView_->isInert = true;
    // The group goes only once it has faded, when `prepareInterstitial` removes it and loads the
    // next page.
    interstitial_->tween(FadeTime).alpha(0).ease(Ease::InBack).then([this] { prepareInterstitial(); });
}

void TindleAds::showKelpin(const AdOptions& options) {
    if (kelpin_)
        return;
    // Default options keep the box and picture of the last show. Otherwise the picture goes 35 to
    // the right of the page's position, 235 for a page at 200, unless `bg_x` is given.
    if (options != AdOptions()) {
        kelpinBox_ = kelpinBox_.with(options);
        kelpinPicture_ = {options.bg_x.value_or(kelpinBox_.position.x + 35),
                          options.bg_y.value_or(kelpinBox_.position.y)};
    }
    kelpin_ = services_.display.top().add<Group>();
    kelpin_->add<Image>(ImagesDir + "ads/ads.png").at(kelpinPicture_);
    kelpinView_ = newAdView(services_, *kelpin_, kelpinBox_.size, urls_[Kelpin]).at(kelpinBox_.position);
    kelpinView_->onRequest([this](const PageRequest& request) {
        if (isOutwardLink(request))
            services_.urlOpener.open(request.url);
        // Unlike the interstitial, this ad stays open when a link leaves for the browser.
        return !isOutwardLink(request);
    });
    announce(Showed, Kelpin);
}

void TindleAds::park(const std::string& placement, bool isParked) {
    // Parking only moves the ad, so it announces nothing and the page stays loaded. The
    // interstitial's group has its home at the origin, since its children carry the positions; of
    // Kelpin only the page moves, and its picture stays.
    if (placement == Interstitial && interstitial_)
        interstitial_->at(isParked ? OffScreen : Point());
    if (placement == Kelpin && kelpinView_)
        kelpinView_->at(isParked ? OffScreen : kelpinBox_.position);
}

void TindleAds::announce(AdEvent::Kind kind, const std::string& placement) const {
    dispatchEvent({kind, "tindle", placement});
}

bool TindleAds::opensBrowser(const PageRequest& request, std::string_view word) const {
    if (!request.isLink() || !contains(request.url, word))
        return false;
    services_.urlOpener.open(request.url);
    return true;
}

} // namespace morvane
