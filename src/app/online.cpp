/*
 * Builds the network, ads, push and user services, connects them by events and polls them once a
 * frame. Construction only sets up the polling and the popup listeners; `connect` then sends the
 * requests, and their replies change the fighter, the share text and the bonus code handling
 * through the context. That is why the context has to be complete before `connect`, and has to
 * outlive the listeners kept in `jobs_`.
 */
#include "app/online.hpp"

#include "app/platform.hpp"
#include "config/config.hpp"
#include "models/fighter.hpp"
#include "models/share.hpp"
#include "platform/core/worker.hpp"
#include "platform/display/display.hpp"
#include "platform/display/scene_manager.hpp"
#include "platform/services/workers.hpp"
#include "scenes/game.hpp"
#include "views/context.hpp"

namespace morvane {

namespace {

constexpr double BonusCodeCrystals = 1000;

// Only the battle screen flies crystals to their counter. The server gives them once, so they are saved as
// soon as they are the fighter's.
void grantBonusCode(const Context& context) {
    if (context.scenes.sceneName() == GameScene::name)
        return context.fighter.findCrystals(BonusCodeCrystals);
    context.fighter.obtainCrystals(BonusCodeCrystals);
    context.fighter.save();
}

} // namespace

// The members are built in the order in which the header declares them, and many take references
// to earlier ones: `web_` to `offline_` and `pictures_`, `ads_` and `popups_` to `adServices_`.
// Keep that order when adding one. With an empty server `web_` gets the offline client in place of
// the platform's, and whatever goes through `web_.http` follows without a check of its own.
Online::Online(const Services& services)
    : device_(services.platform.device.facts()), offline_(services.platform.clock, services.config),
      pictures_(services.display.graphics()), web_{services.config.server.empty() ? offline_
                                                                                  : services.platform.http,
                                                   services.platform.workers, pictures_},
      network_(web_.http, services.platform.worker, services.platform.clock, services.platform.wallClock),
      loadingModal_(services.display), push_(services.platform.clock), sdks_(services.display),
      adServices_{
          services.config, device_,         services.print, services.display,   web_,
          network_,        services.alerts, loadingModal_,  services.analytics, services.platform.urlOpener},
      ads_(adServices_, sdks_.all()), popups_(adServices_, ads_),
      notification_(
          {services.config, device_, services.print, services.loadsave, network_, push_, services.alerts}),
      user_(services.config, device_, services.modelHelper, services.platform.credentials, network_),
      yoyaku_(services.config, network_, services.alerts, loadingModal_) {
    // The worker after the replies, whose decoding it takes.
    jobs_ += services.platform.clock.everyFrame([&worker = services.platform.worker, this](Milliseconds) {
        // Replies are taken first, so that decoding work they hand to the worker can be picked up
        // in the same frame.
        web_.http.poll();
        worker.poll();
        web_.workers.poll();
    });
    // Both the ads and the user can name a popup, so one listener serves them. It uses `popups_`
    // through `this`; `jobs_` is declared after `popups_` and is therefore destroyed before it.
    const auto showPopup = [this](const RemotePopupNamed& event) { popups_.showRemotePopup(event.url); };
    jobs_ += ads_.addEventListener<RemotePopupNamed>(showPopup);
    jobs_ += user_.addEventListener<RemotePopupNamed>(showPopup);
}

void Online::connect(const Context& context, const std::string& launchUrl) {
    // The listener is in place before `init`, so that even an answer given at once is heard.
    jobs_ += ads_.addEventListener<AdsInit>([&context](const AdsInit& event) {
        // An event without data leaves the fighter's tuning as it was.
        if (event.data)
            context.fighter.tune(event.data);
    });
    ads_.init();

    jobs_ +=
        user_.addEventListener<UserInitListener>([this, &context, launchUrl](const UserInitListener& event) {
            context.share.text = event.shareText;
            context.share.url = event.shareUrl;
            // The bonus code handling waits for the user's event because it needs the uid and the
            // token.
            yoyaku_.init({launchUrl, user_.uid(), user_.token(), [&context] { grantBonusCode(context); }});
        });
    // Asked for only after the listener above is added, for the same reason as with the ads.
    user_.get();
}

void Online::resume(const Context& context) {
    // The player may be coming back from the video that one of these offered.
    const std::string_view overlay = context.scenes.overlayName();
    const bool isOfferOpen = overlay == "scenes/popup_houju" || overlay == "scenes/popup_bonus";
    // Both conditions must hold: with "scenes/popup_bonus" on top nothing is shown, even when the
    // fighter's ad setting makes interstitials visible.
    if (!isOfferOpen && context.fighter.adsSetting.interstitialIsVisible)
        ads_.show(Interstitial);
}

} // namespace morvane
