#pragma once

#include "shopper.hpp"

#include "models/ocho.hpp"

#include <chrono>
#include <cstdint>
#include <vector>

namespace morvane {

using PlayTime = std::chrono::seconds;

struct SimulationOptions {
    Ocho ocho = Ocho::Gi;
    Habit habit = Habit::Sensible;
    std::uint64_t seed = 1;
    PlayTime limit = std::chrono::hours(60);
};

// One run, from stage 1 to a rebirth or to the end of the simulation.
struct RunReport {
    std::vector<PlayTime> stageReachedAt{PlayTime(0)}; // from the run's start; stage 1 comes first
    PlayTime length{};
    int heroLevel = 0;
    int jingiCount = 0;

    int lastStage() const { return static_cast<int>(stageReachedAt.size()); }
    PlayTime findLongestHold() const;
};

// Times count from the first tap. A milestone that was not reached within the limit is empty.
struct BalanceReport {
    std::optional<PlayTime> firstGeneral;
    std::optional<PlayTime> heroLevel100;
    std::optional<PlayTime> firstRebirth;
    std::optional<PlayTime> everyGeneral;
    std::optional<PlayTime> lastBattlefield;
    std::vector<RunReport> runs;

    // The time that the second run took to the stage where the first ended, as a share of the first run's.
    std::optional<double> compareSecondRun() const;
};

// Plays the real model from the initial data on a virtual clock, until every milestone is reached. The player
// taps steadily, takes every pigeon that needs no video, uses techniques as they become ready, is first
// reborn as soon as that is allowed and afterwards whenever a stage holds out too long. Nothing is saved.
BalanceReport simulate(const SimulationOptions& options);

} // namespace morvane
