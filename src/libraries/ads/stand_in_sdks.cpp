/*
 * Acts as four video networks with one class, told apart only by the event words that each is
 * given. Starting, loading and showing queue their events through `tell`, while `end`, reached
 * from the trailer or from `hide`, emits at once, the reward before the close.
 */
#include "libraries/ads/stand_in_sdks.hpp"

#include "libraries/ads/ads_object.hpp"
#include "libraries/ads/trailer.hpp"
#include "platform/display/display.hpp"

namespace morvane {

Handle StandInSdk::start(const Options& /*options*/, Listener listener) {
    // Queued before the listener is connected, but emitted only later, so the listener still hears
    // it.
    tell(words_.started);
    return events_.connect(std::move(listener));
}

void StandInSdk::show(const std::string& placement) {
    if (video_)
        return;
    const bool hasReward = placement == RewardedVideo || placement == "incentivized";
    video_ = display_.top().add<Trailer>(hasReward,
                                         [this, hasReward](bool isWatched) { end(hasReward && isWatched); });
    tell(words_.displayed);
}

void StandInSdk::end(bool isRewarded) {
    // `hide` may come when nothing plays, and must not tell of a close then.
    if (!video_)
        return;
    // Gone before the events go out, so that a listener that calls `show` in answer is not turned
    // away.
    video_.remove();
    if (isRewarded)
        events_.emit(words_.watched);
    events_.emit(words_.closed);
}

void StandInSdk::tell(const Event& event) {
    // Captured by reference, so `event` must outlive the job, as the members of `words_` do.
    jobs_ += display_.clock().after(0, [this, &event] { events_.emit(event); });
}

StandInSdks::StandInSdks(Display& display)
    : chartboost_(display, {{"init"}, {"loaded"}, {"didDisplay"}, {"reward"}, {"closed"}}),
      vungle_(display, {.started = {.type = "cachedAdAvailable"},
                        .loaded = {.type = "cachedAdAvailable"},
                        .displayed = {.type = "adStart"},
                        .watched = {.type = "adView", .isCompletedView = true},
                        .closed = {.type = "adEnd"}}),
      applovin_(display,
                {{"init"}, {"loaded"}, {"displayed"}, {"playbackEnded", "rewardedVideo"}, {"hidden"}}),
      unityads_(display, {{"init"}, {"loaded"}, {"displayed"}, {"completed"}, {"placementStatus"}}) {}

} // namespace morvane
