#include "simulation.hpp"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

namespace morvane {

namespace {

constexpr std::string_view MilestoneRow = "{:<8}{:>15}{:>11}{:>15}{:>7}{:>14}{:>12}{:>15}{:>18}\n";
constexpr int StagesPerSample = 25;

std::string formatTime(std::optional<PlayTime> time) {
    if (!time)
        return "never";
    const std::chrono::hh_mm_ss parts(*time);
    return fmt::format("{}:{:02}:{:02}", parts.hours().count(), parts.minutes().count(),
                       parts.seconds().count());
}

void printMilestones(Ocho ocho, const BalanceReport& report) {
    const RunReport& first = report.runs.front();
    const std::optional<double> share = report.compareSecondRun();
    fmt::print(MilestoneRow, nameOf(ocho), formatTime(report.firstGeneral), formatTime(report.heroLevel100),
               formatTime(report.firstRebirth), first.lastStage(), formatTime(first.findLongestHold()),
               share ? fmt::format("{:.0f}%", *share * 100) : "never", formatTime(report.everyGeneral),
               formatTime(report.lastBattlefield));
}

void printRuns(const BalanceReport& report) {
    for (const RunReport& run : report.runs) {
        fmt::print("  {:>2} treasures, stage {:>3}, level {:>4} in {:>8} |", run.jingiCount, run.lastStage(),
                   run.heroLevel, formatTime(run.length));
        for (int stage = StagesPerSample; stage <= run.lastStage(); stage += StagesPerSample)
            fmt::print(" {}", formatTime(run.stageReachedAt[static_cast<std::size_t>(stage) - 1]));
        fmt::print("\n");
    }
}

} // namespace

} // namespace morvane

int main(int argc, char** argv) {
    using namespace morvane;

    SimulationOptions options;
    bool isCheapest = false;
    bool showsRuns = false;
    CLI::App app(
        "Plays the game on a virtual clock and prints how long each dynasty takes to its milestones.");
    app.add_option("--seed", options.seed, "Seed of the random generator");
    app.add_flag("--cheapest", isCheapest, "Always buy the cheapest level, not the most useful");
    app.add_flag("--runs", showsRuns,
                 fmt::format("List every run, with the time to every {}th stage", StagesPerSample));
    CLI11_PARSE(app, argc, argv);
    options.habit = isCheapest ? Habit::Cheapest : Habit::Sensible;

    fmt::print(MilestoneRow, "dynasty", "first general", "level 100", "first rebirth", "stage",
               "longest hold", "second run", "every general", "last battlefield");
    for (const Ocho ocho : valuesOf<Ocho>()) {
        options.ocho = ocho;
        const BalanceReport report = simulate(options);
        printMilestones(ocho, report);
        if (showsRuns)
            printRuns(report);
    }
}
