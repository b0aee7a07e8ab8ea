#pragma once

#include "models/event_types.hpp"
#include "platform/core/wall_clock.hpp"

namespace morvane {

struct FighterRecord;

// The cycle of eight daily gifts. Its position is kept in the fighter's record; today is the day of the
// launch.
class LoginBonus {
public:
    static constexpr int CycleDays = 8;
    using Day = std::vector<LoginReward>;

    LoginBonus(FighterRecord& record, const WallClock& wallClock);

    bool canGetBonus() const { return countDaysSinceCollection() >= 1; }
    // Moves the cycle on and gives the day's content; null when none is due.
    const Day* getBonus();

    const LocalTime today;
    // Day 1 comes first. Lights are given in foot soldiers' worth; the items are the same at every launch.
    const std::array<Day, CycleDays> baseBonusData;

private:
    int countDaysSinceCollection() const;

    FighterRecord& record_;
};

} // namespace morvane
