/*
 * Defines what a balanced game looks like and measures simulated games against it. Each goal holds
 * a function that draws one figure from a report, and measuring several games gives their least,
 * median and greatest value. Milestones that were not reached become infinite, so they sort last
 * and miss any goal with a finite limit.
 */
#include "goals.hpp"

#include "models/amounts.hpp"

namespace morvane {

namespace {

// Goals for time are in minutes, so 2 * Hours is 120.
constexpr double Hours = 60;

double toMinutes(std::optional<PlayTime> time) {
    return time ? static_cast<double>(time->count()) / 60 : Infinite;
}

// Makes a plain function for each milestone, since a goal stores a function pointer and cannot
// carry the member along.
template <std::optional<PlayTime> BalanceReport::*Milestone>
double measureMilestone(const BalanceReport& game) {
    return toMinutes(game.*Milestone);
}

double measureLongestHold(const BalanceReport& game) {
    return toMinutes(game.runs.front().findLongestHold());
}

double measureSecondRun(const BalanceReport& game) {
    return 100 * game.compareSecondRun().value_or(Infinite);
}

using enum BalanceGoal::Unit;

constexpr BalanceGoal Goals[] = {
    {"first general", Minutes, 0, 6, measureMilestone<&BalanceReport::firstGeneral>},
    {"hero level 100", Minutes, 10, 30, measureMilestone<&BalanceReport::heroLevel100>},
    {"first rebirth", Minutes, 2 * Hours, 4 * Hours, measureMilestone<&BalanceReport::firstRebirth>},
    {"longest stage before it", Minutes, 0, 20, measureLongestHold},
    {"second run against first", Percent, 0, 75, measureSecondRun},
    {"every general", Minutes, 0, 40 * Hours, measureMilestone<&BalanceReport::everyGeneral>},
    {"last battlefield", Minutes, 0, 40 * Hours, measureMilestone<&BalanceReport::lastBattlefield>},
};

} // namespace

// Needs at least one game. For an even number the median is the upper of the middle two: of four
// values, the one at index 2.
Spread BalanceGoal::measureAll(const std::vector<BalanceReport>& games) const {
    std::vector<double> values;
    std::ranges::transform(games, std::back_inserter(values), measure);
    std::ranges::sort(values);
    return {values.front(), values[values.size() / 2], values.back()};
}

std::span<const BalanceGoal> listBalanceGoals() {
    return Goals;
}

// The options are a copy, so the caller's seed stays as it was. Seed 7 and a count of 3 play seeds
// 7, 8 and 9.
std::vector<BalanceReport> simulateGames(SimulationOptions options, int count) {
    std::vector<BalanceReport> games;
    for (int game = 0; game < count; ++game, ++options.seed)
        games.push_back(simulate(options));
    return games;
}

} // namespace morvane
