/*
 * Turns the forecasts of the hero's MP and of the generals' kills into reminders. A flag for each
 * kind blocks a second one until cancelAll() clears both.
 */
#include "models/notifier.hpp"

#include "models/amounts.hpp"
#include "models/fighter.hpp"
#include "platform/services/reminders.hpp"

namespace morvane {

namespace {

// The player is called back once the generals have felled this many.
constexpr int ZakoWorthReturningFor = 50;

std::int64_t toDelay(double seconds) {
    // A reminder due in a minute still waits the full 10,800 seconds.
    return static_cast<std::int64_t>(std::clamp<double>(seconds, Notifier::MIN_DURATION, LargestCount));
}

} // namespace

void Notifier::scheduleMpRecover(const Fighter& fighter) {
    const double seconds = fighter.getMpRecoverDuration();
    if (hasMpNotification_ || seconds <= 0)
        return;
    reminders_.schedule("MPが全回復してます", toDelay(seconds));
    hasMpNotification_ = true;
}

void Notifier::scheduleOfflineBonus(const OfflineBonus& offlineBonus) {
    constexpr double Longest = OfflineBonus::LongestTimeAway;
    // Generals without damage count as infinitely slow and stop here, so the call below has a
    // value. At 400 seconds a kill, it gives 20,000 before the cap.
    if (hasBonusNotification_ || offlineBonus.getDurationToDefeat(1).value_or(Infinite) > Longest)
        return;
    const double seconds = std::min(*offlineBonus.getDurationToDefeat(ZakoWorthReturningFor), Longest);
    reminders_.schedule("武将たちがたくさん光を集めました！今すぐゲットしよう", toDelay(seconds));
    hasBonusNotification_ = true;
}

void Notifier::cancelAll() {
    hasMpNotification_ = hasBonusNotification_ = false;
    reminders_.cancelAll();
}

} // namespace morvane
