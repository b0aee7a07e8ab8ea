/*
 * Holds the arithmetic and printing behind the benchmarks' figures. Each goal check formats its
 * figure, then passes through judge, which prints the verdict and remembers a miss for
 * isEveryGoalMet.
 */
#include "measure.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace morvane {

namespace {

std::string formatFigure(std::string_view name, double value, std::string_view unit) {
    // Whole numbers and figures from 100 up lose their decimals: 3 prints as 3, 250.4 as 250, 2.5
    // as 2.50.
    const int decimals = value == std::floor(value) || value >= 100 ? 0 : 2;
    return fmt::format("  {:<50}{:>9.{}f} {:<4}", name, value, decimals, unit);
}

} // namespace

Milliseconds Stopwatch::now() const {
    timespec time{};
    clock_gettime(clock_, &time);
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
}

double Samples::percentile(double percent) const {
    std::vector<double> sorted = values_;
    std::ranges::sort(sorted);
    // The nearest rank, without interpolation: of four samples the median is at lround(1.5) = 2,
    // the third smallest.
    return sorted.at(std::lround(static_cast<double>(sorted.size() - 1) * percent / 100));
}

void Scorecard::atMost(std::string_view name, double value, double goal, std::string_view unit) {
    judge(formatFigure(name, value, unit), "at most", goal, value <= goal);
}

void Scorecard::atLeast(std::string_view name, double value, double goal, std::string_view unit) {
    judge(formatFigure(name, value, unit), "at least", goal, value >= goal);
}

void Scorecard::note(std::string_view name, double value, std::string_view unit) {
    fmt::print("{}\n", formatFigure(name, value, unit));
}

void Scorecard::missed(std::string_view name, std::string_view why) {
    fmt::print("  {:<50} {} MISSED\n", name, why);
    isEveryGoalMet_ = false;
}

void Scorecard::judge(std::string_view figure, std::string_view bound, double goal, bool isMet) {
    fmt::print("{} {:<8} {:<6.4g} {}\n", figure, bound, goal, isMet ? "ok" : "MISSED");
    // One miss lasts: a later goal that is met cannot clear it.
    isEveryGoalMet_ = isEveryGoalMet_ && isMet;
}

} // namespace morvane
