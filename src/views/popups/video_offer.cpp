/*
 * Drives a video offer from request to outcome. A request lowers the master volume, and success or
 * removal raises it again. Success goes on to the derived class, while declining and failing both
 * use up the bonus and close the popup.
 */
#include "views/popups/video_offer.hpp"

#include "libraries/ads/ads.hpp"
#include "libraries/analytics.hpp"
#include "libraries/format.hpp"
#include "models/fighter.hpp"

#include <utility>

namespace morvane {

namespace {

constexpr float VolumeUnderVideo = 0.01F;

} // namespace

VideoOffer::VideoOffer(Group& parent, const Context& context, const std::string& picture,
                       std::shared_ptr<Bonus> bonus, std::string_view eventName)
    : Popup(parent, context, picture), bonus(std::move(bonus)), eventName_(eventName) {}

// The button stays live, since an abandoned video never answers. A second request replaces the first.
void VideoOffer::watch() {
    isHushed_ = true;
    context.audio.setMasterVolume(VolumeUnderVideo);
    // Logged when the video is asked for, not when it has been seen, so a repeated request is
    // logged again.
    logEvent("get");
    const auto onSuccess = [this] {
        restoreVolume();
        successRewardVideo();
    };
    keep(context.ads.show(RewardedVideo, onSuccess, [this] { giveUp(); }));
}

void VideoOffer::decline() {
    logEvent("skip");
    giveUp();
}

std::string VideoOffer::describeLights(double amount) const {
    return formatText(tr("光 %s 個"), formatNumber(amount));
}

// The claim captures the fighter and a share of the bonus but not this view, so it can still be
// honoured after the popup is gone.
Claim VideoOffer::promiseBonus() const {
    Fighter& fighter = context.fighter;
    return fighter.claims.open([&fighter, bonus = bonus] { fighter.obtainBonusContent(*bonus); });
}

void VideoOffer::onRemove() {
    restoreVolume();
    owed();
}

void VideoOffer::logEvent(std::string_view status) const {
    context.analytics.logEvent(eventName_, {{"status", status},
                                            {"bonus_type", nameOf(bonus->type)},
                                            {"stage", context.fighter.stage->id},
                                            {"tensei", context.fighter.tenseiCount}});
}

// The exchange clears the flag, so the volume is set once per request however many paths lead
// here. A popup that never asked for a video leaves the volume untouched.
void VideoOffer::restoreVolume() {
    if (std::exchange(isHushed_, false))
        context.audio.setMasterVolume(1);
}

void VideoOffer::giveUp() {
    bonus->isUsed = true;
    hideOverlay();
}

} // namespace morvane
