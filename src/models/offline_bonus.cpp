/*
 * Pays for the time away by turning the generals' damage into kills on the current stage.
 * getLights() applies the result to the stage and announces the lights, while
 * getDurationToDefeat() only forecasts.
 */
#include "models/offline_bonus.hpp"

#include "models/amounts.hpp"
#include "models/fighter.hpp"
#include "platform/core/random.hpp"

namespace morvane {

void OfflineBonus::getLights(std::int64_t secondsAway, const AdsSettingRecord& pacing) {
    // A clock set back gives negative time, which counts as none.
    const auto seconds = static_cast<double>(std::clamp<std::int64_t>(secondsAway, 0, LongestTimeAway));
    // Rounded up, so a kill takes at least a second: 2.5 becomes 3, and 100 seconds bring 33
    // kills. Zero means there is nothing to pay.
    const double secondsPerZako = std::ceil(calcSecondsPerZako().value_or(0));
    if (secondsPerZako == 0)
        return;

    const auto stage = fighter_.stage;
    const int kills = static_cast<int>(seconds / secondsPerZako);
    stage->encounteredEnemies = addCounts(stage->encounteredEnemies, kills);
    stage->updateOverwhelmRateByDamage(kills * stage->zakoHp);

    const bool withAd = pacing.offlineRewardedVideoInterval < seconds &&
                        pacing.offlineRewardedVideoRate >= fighter_.services.random.unit();
    const double lights = stage->zakoLights * kills * fighter_.offlineLightMagnification;
    if (lights > 0)
        dispatchEvent(OfflineBonusGetLights{Bonus::createOffline(lights, withAd)});
}

std::optional<double> OfflineBonus::getDurationToDefeat(int zakoCount) const {
    const std::optional<double> secondsPerZako = calcSecondsPerZako();
    if (!secondsPerZako)
        return std::nullopt;
    // Rounded down, unlike the payout: at 2.5 seconds a kill, 50 take 100 seconds here.
    return std::floor(*secondsPerZako) * zakoCount;
}

// While the player is away, neither equipment nor the number of treasures helps the generals.
std::optional<double> OfflineBonus::calcSecondsPerZako() const {
    double dps = 0;
    for (const Busho& busho : fighter_.bushos)
        dps += busho.calcDamage();
    // Without damage no kill ever comes, and the division below would be by zero.
    if (dps == 0)
        return std::nullopt;
    return fighter_.stage->zakoHp / keepFinite(dps);
}

} // namespace morvane
