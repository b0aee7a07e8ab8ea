#pragma once

#include "models/achievement.hpp"
#include "models/fighter/unit.hpp"

namespace morvane {

// Feeding the achievements and paying their rewards.
class FighterAchievements : public FighterUnit {
public:
    void updateAchievement(AchievementId id, double value);
    void collectReward(Achievement& achievement);

    std::map<AchievementId, Achievement> achievements;

protected:
    explicit FighterAchievements(Fighter& fighter) : FighterUnit(fighter) {}
};

} // namespace morvane
