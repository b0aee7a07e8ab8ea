#pragma once

#include "platform/core/game_clock.hpp"

#include <ctime>
#include <string_view>
#include <vector>

namespace morvane {

// Counts from its construction, on the wall or on one of the system's processor clocks.
class Stopwatch {
public:
    explicit Stopwatch(clockid_t clock = CLOCK_MONOTONIC) : clock_(clock), start_(now()) {}

    Milliseconds elapsed() const { return now() - start_; }

private:
    Milliseconds now() const;

    clockid_t clock_;
    Milliseconds start_;
};

// One figure, measured many times. There is at least one sample by the time it is asked about.
class Samples {
public:
    void add(double value) { values_.push_back(value); }

    double percentile(double percent) const;
    double median() const { return percentile(50); }
    double most() const { return percentile(100); }

private:
    std::vector<double> values_;
};

// Prints figures as they come, each beside its goal.
class Scorecard {
public:
    void atMost(std::string_view name, double value, double goal, std::string_view unit);
    void atLeast(std::string_view name, double value, double goal, std::string_view unit);
    // One that has no goal.
    void note(std::string_view name, double value, std::string_view unit);
    // One whose figure could not be had, for the reason given, which misses its goal.
    void missed(std::string_view name, std::string_view why);

    bool isEveryGoalMet() const { return isEveryGoalMet_; }

private:
    void judge(std::string_view figure, std::string_view bound, double goal, bool isMet);

    bool isEveryGoalMet_ = true;
};

} // namespace morvane
