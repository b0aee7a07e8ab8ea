#pragma once

#include "libraries/event_dispatcher.hpp"
#include "models/events.hpp"
#include "models/unknown_fields.hpp"

namespace morvane {

// clang-format off
enum class AchievementId {
    FighterLevel, TotalLights, UnlockedBushos, TotalBushoLevels, TotalBushoDps, TapCount, KillerTechCount,
    BonusCount, ReachedStages, TenseiCount, TotalCrystals, OwnedJingis, WatchedAdCount, TotalKillZako,
    TotalKillBoss, TotalClearIkusaba
};
template <>
inline constexpr auto EnumNames<AchievementId> = std::array{
    "fighterLevel", "totalLights", "unlockedBushos", "totalBushoLevels", "totalBushoDps", "tapCount",
    "killerTechCount", "bonusCount", "reachedStages", "tenseiCount", "totalCrystals", "ownedJingis",
    "watchedAdCount", "totalKillZako", "totalKillBoss", "totalClearIkusaba"};
// clang-format on

struct Milestone {
    struct Reward {
        double value = 0; // crystals
        bool isCollected = false;

        void describe(RecordFields& fields);
    };

    double value = 0;
    Reward reward;

    bool isAchieved() const { return isAchieved_; }
    bool canCollectReward() const { return isAchieved_ && !reward.isCollected; }
    void describe(RecordFields& fields);

private:
    friend class Achievement;
    bool isAchieved_ = false;
};

struct AchievementRecord {
    static constexpr std::string_view FILE_NAME = "achievements.json";

    AchievementId id = AchievementId::FighterLevel;
    double currentValue = 0;
    std::vector<Milestone> milestones; // never empty
    UnknownFields unknown;

    void describe(RecordFields& fields);
};

// The best value that one counter has reached, and the rewards along its way.
class Achievement : public AchievementRecord, public EventDispatcher {
public:
    explicit Achievement(AchievementRecord record);

    // The first that can be collected, else the first not reached, else the last.
    const Milestone& getCurrentMilestone() const { return milestones[findCurrentIndex()]; }
    bool isCompleted() const;

    // False, and nothing happens, for a value below the best.
    bool updateValue(double value);
    // The crystals of the current milestone, if it could be collected.
    std::optional<double> collectReward();

private:
    std::size_t findCurrentIndex() const;
    void markAchieved();
};

} // namespace morvane
