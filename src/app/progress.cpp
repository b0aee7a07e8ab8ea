#include "app/progress.hpp"

#include "app/platform.hpp"

#include <utility>

namespace morvane {

Progress::Progress(const Platform& platform, const ModelServices& services)
    : share(services.modelHelper), review(platform.files), setting(services.modelHelper), fighter(services),
      wallClock_(services.wallClock), offlineRecorder_(services.modelHelper), notifier_(platform.reminders) {}

void Progress::goAway() {
    fighter.settle();
    offlineRecorder_.record(wallClock_.now());
    if (setting.notification) {
        notifier_.scheduleMpRecover(fighter);
        notifier_.scheduleOfflineBonus(fighter.offlineBonus);
    }
    share.save();
    setting.save();
    fighter.save();
    review.save();
}

void Progress::comeBack() {
    const std::int64_t secondsAway = offlineRecorder_.getOfflineDuration(wallClock_.now());
    secondsToOffer_ = secondsToOffer_.value_or(0) + secondsAway;
    fighter.recoverMpOffline(secondsAway);
    offlineRecorder_.reset();
    notifier_.cancelAll();
}

void Progress::offerOfflineEarnings() {
    if (const auto seconds = std::exchange(secondsToOffer_, {}))
        fighter.offlineBonus.getLights(*seconds, fighter.adsSetting);
}

} // namespace morvane
