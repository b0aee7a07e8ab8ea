#pragma once

#include "simulation.hpp"

#include <span>

namespace morvane {

// One lucky piece of equipment can halve every time, so the goals are set for the median of several games.
inline constexpr int GamesPerDynasty = 15;

struct Spread {
    double least;
    double median;
    double most;
};

// A figure of one game, and where it should lie. A milestone that was never reached measures infinite.
struct BalanceGoal {
    enum class Unit { Minutes, Percent };

    std::string_view name;
    Unit unit;
    double least;
    double most;
    double (*measure)(const BalanceReport&);

    Spread measureAll(const std::vector<BalanceReport>& games) const;
    bool isMetBy(double value) const { return least <= value && value <= most; }
};

std::span<const BalanceGoal> listBalanceGoals();

// With consecutive seeds, starting from that of the options.
std::vector<BalanceReport> simulateGames(SimulationOptions options, int count = GamesPerDynasty);

} // namespace morvane
