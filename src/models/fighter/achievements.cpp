/*
 * Hands new values to the achievements, logs those that `updateValue` accepts, and pays collected
 * rewards in crystals.
 */
#include "models/fighter/achievements.hpp"

#include "libraries/analytics.hpp"
#include "libraries/print.hpp"
#include "models/fighter.hpp"

namespace morvane {

void FighterAchievements::updateAchievement(AchievementId id, double value) {
    const auto found = achievements.find(id);
    if (found == achievements.end()) {
        fighter_.services.print("WARNING: 実績が存在しません: " + std::string(nameOf(id)));
        return;
    }
    // `slash` updates `TapCount` on each tap, so it is left out of the log. It stands second
    // because `updateValue` must still receive the count.
    if (!found->second.updateValue(value) || id == AchievementId::TapCount)
        return;
    fighter_.services.analytics.logEvent("achievement", {{"id", nameOf(id)},
                                                         {"value", value},
                                                         {"stage", fighter_.stage->id},
                                                         {"tensei", fighter_.tenseiCount}});
}

void FighterAchievements::collectReward(Achievement& achievement) {
    // An empty result means there is nothing to pay.
    if (const std::optional<double> crystals = achievement.collectReward())
        fighter_.findCrystals(*crystals, CrystalReason::Achievement);
}

} // namespace morvane
