/*
 * Raises a counter, marks the milestones it has reached and pays their rewards one per call.
 * Whether a milestone is achieved is not saved: markAchieved derives it from currentValue on
 * construction and after each accepted value, and the choice of the current milestone, collecting
 * and completion all rely on it.
 */
#include "models/achievement.hpp"

#include "models/record_fields.hpp"

namespace morvane {

void Milestone::Reward::describe(RecordFields& fields) {
    fields.required("value", value);
    fields.optional("isCollected", isCollected);
}

void Milestone::describe(RecordFields& fields) {
    fields.required("value", value);
    fields.required("reward", reward);
}

void AchievementRecord::describe(RecordFields& fields) {
    fields.required("id", id);
    fields.required("currentValue", currentValue);
    fields.required("milestones", milestones);
    // isCompleted and findCurrentIndex use the last milestone without asking whether there is one.
    fields.check(!milestones.empty(), "has no milestone");
    fields.keepUnknown(unknown);
}

Achievement::Achievement(AchievementRecord record) : AchievementRecord(std::move(record)) {
    markAchieved();
}

bool Achievement::isCompleted() const {
    return milestones.back().isAchieved() && milestones.back().reward.isCollected;
}

bool Achievement::updateValue(double value) {
    // An equal value passes: it is announced and returns true, but crosses no milestone.
    if (value < currentValue)
        return false;
    const double old = currentValue;
    currentValue = value;
    markAchieved();
    dispatchEvent(AchievementUpdateValue{*this});
    for (const Milestone& milestone : milestones) {
        // Going from 5 to 10 announces a milestone at 10 but not one at 5, which was reached
        // before.
        if (old < milestone.value && milestone.value <= value)
            dispatchEvent(AchievementUpdateMilestone{*this, milestone});
    }
    return true;
}

std::optional<double> Achievement::collectReward() {
    Milestone& milestone = milestones[findCurrentIndex()];
    if (!milestone.canCollectReward())
        return std::nullopt;
    // Set before the event, so that a listener no longer finds this reward collectable.
    milestone.reward.isCollected = true;
    dispatchEvent(AchievementUpdateMilestone{*this, milestone});
    return milestone.reward.value;
}

std::size_t Achievement::findCurrentIndex() const {
    auto found = std::ranges::find_if(milestones, &Milestone::canCollectReward);
    if (found == milestones.end())
        found = std::ranges::find_if_not(milestones, &Milestone::isAchieved);
    // When every reward is collected both searches give the end: with 3 milestones that is 3, cut
    // to index 2.
    return std::min(static_cast<std::size_t>(found - milestones.begin()), milestones.size() - 1);
}

void Achievement::markAchieved() {
    for (Milestone& milestone : milestones)
        milestone.isAchieved_ = currentValue >= milestone.value;
}

} // namespace morvane
