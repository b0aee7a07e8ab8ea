/*
 * Saves the player's state when the game goes away and credits the time when it returns. `goAway`
 * records the moment, `comeBack` measures the seconds since then, restores MP at once and holds
 * the same seconds for `offerOfflineEarnings`.
 */
#include "app/progress.hpp"

#include "app/platform.hpp"

namespace morvane {

Progress::Progress(const Platform& platform, const ModelServices& services)
    : share(services.modelHelper), review(platform.files), setting(services.modelHelper), fighter(services),
      wallClock_(services.wallClock), offlineRecorder_(services.modelHelper), notifier_(platform.reminders) {}

void Progress::goAway() {
    // Settled before the saves below, so that the file holds the settled state.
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
    fighter.recoverMpOffline(secondsAway);
    offlineRecorder_.hold(secondsAway);
    // Cancelled whatever the setting says now, since reminders may have been scheduled while it
    // was on.
    notifier_.cancelAll();
}

// The held time is forgotten before it is offered, so that it is never offered twice.
void Progress::offerOfflineEarnings() {
    // With nothing held, nothing is offered.
    if (const auto seconds = offlineRecorder_.takeHeld())
        fighter.offlineBonus.getLights(*seconds, fighter.adsSetting);
}

} // namespace morvane
