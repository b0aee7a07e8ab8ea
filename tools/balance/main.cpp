/*
 * Plays a number of games for each dynasty and prints a table of the goals with the figures
 * reached. The command line sets the options, which are then reused for every dynasty with only
 * the dynasty changed. The medians decide the exit status, so a script can tell whether the
 * balance holds. With the flag for runs, the first game of each dynasty is also listed run by run.
 */
#include "goals.hpp"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

namespace morvane {

namespace {

// The last column has no width and stays empty unless a goal is missed.
constexpr std::string_view Row = "{:<28}{:>10}{:>22}{:>22}{}\n";
constexpr int StagesPerSample = 25;

// Hours are not wrapped into days, so a time of 40 hours reads 40:00:00.
std::string formatTime(PlayTime time) {
    const std::chrono::hh_mm_ss parts(time);
    return fmt::format("{}:{:02}:{:02}", parts.hours().count(), parts.minutes().count(),
                       parts.seconds().count());
}

std::string formatFigure(double value, BalanceGoal::Unit unit) {
    // This has to come first, as an infinite value has no whole number to round to.
    if (std::isinf(value))
        return "never";
    if (unit == BalanceGoal::Unit::Percent)
        return fmt::format("{:.0f}%", value);
    // The value is in minutes and PlayTime counts seconds: 2.5 becomes 150 and prints as 0:02:30.
    return formatTime(PlayTime(std::lround(value * 60)));
}

// False if a goal is missed.
bool printGoals(Ocho ocho, const std::vector<BalanceReport>& games) {
    fmt::print(Row, nameOf(ocho), "median", "range", "goal", "");
    bool isBalanced = true;
    for (const BalanceGoal& goal : listBalanceGoals()) {
        const auto formatRange = [&goal](double least, double most) {
            return formatFigure(least, goal.unit) + " - " + formatFigure(most, goal.unit);
        };
        const Spread spread = goal.measureAll(games);
        // Only the median is judged; the range is printed to show the scatter and may lie outside
        // the goal.
        const bool isMet = goal.isMetBy(spread.median);
        fmt::print(Row, fmt::format("  {}", goal.name), formatFigure(spread.median, goal.unit),
                   formatRange(spread.least, spread.most), formatRange(goal.least, goal.most),
                   isMet ? "" : "  missed");
        isBalanced = isBalanced && isMet;
    }
    return isBalanced;
}

void printRuns(const BalanceReport& report) {
    for (const RunReport& run : report.runs) {
        fmt::print("  {:>2} treasures, stage {:>3}, level {:>4} in {:>8} |", run.jingiCount, run.lastStage(),
                   run.heroLevel, formatTime(run.length));
        // The time for stage 25 is at index 24. A run that ends at stage 60 lists the stages 25
        // and 50.
        for (int stage = StagesPerSample; stage <= run.lastStage(); stage += StagesPerSample)
            fmt::print(" {}", formatTime(run.stageReachedAt[static_cast<std::size_t>(stage) - 1]));
        fmt::print("\n");
    }
}

} // namespace

} // namespace morvane

int main(int argc, char** argv) {
    using namespace morvane;

    try {
        SimulationOptions options;
        int gameCount = GamesPerDynasty;
        bool isCheapest = false;
        bool showsRuns = false;
        CLI::App app(
            "Plays the game on a virtual clock and prints how long each dynasty takes to its milestones.");
        app.add_option("--games", gameCount, "Games to play for each dynasty")->check(CLI::PositiveNumber);
        app.add_option("--seed", options.seed, "Seed of the first game");
        app.add_flag("--cheapest", isCheapest, "Always buy the cheapest level, not the most useful");
        app.add_flag(
            "--runs", showsRuns,
            fmt::format("List the first game's runs, with the time to every {}th stage", StagesPerSample));
        // May return from main, as when help is asked for or an option is wrong, so the flags are
        // read only after it.
        CLI11_PARSE(app, argc, argv);
        options.habit = isCheapest ? Habit::Cheapest : Habit::Sensible;

        bool isBalanced = true;
        for (const Ocho ocho : valuesOf<Ocho>()) {
            options.ocho = ocho;
            // Takes the options by value, so each dynasty starts from the same seed.
            const std::vector<BalanceReport> games = simulateGames(options, gameCount);
            // The call stands on the left of the &&, so the table is printed even after an earlier
            // dynasty has missed a goal.
            isBalanced = printGoals(ocho, games) && isBalanced;
            if (showsRuns)
                printRuns(games.front());
        }
        return isBalanced ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return EXIT_FAILURE;
    }
}
