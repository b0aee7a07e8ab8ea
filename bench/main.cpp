/*
 * Runs one benchmark, picked by its name on the command line, and turns its scorecard into the
 * exit status. main hands its argument to run, which looks the name up in a constant table and
 * calls the function found there with a fresh Scorecard. An unknown name, like a failure inside a
 * benchmark, travels as an exception to main, which reports it and exits with failure.
 */
#include "benchmarks.hpp"

#include "platform/core/report.hpp"

#include <fmt/core.h>

#include <algorithm>

namespace morvane {

namespace {

struct Benchmark {
    std::string_view name;
    std::string_view title;
    void (*run)(Scorecard&);
};

// The order here is the order that --list prints. Names must stay unique, since the lookup stops
// at the first match.
constexpr Benchmark Benchmarks[] = {
    {"sprites", "2 full-screen layers and 1,000 tweened sprites", benchSprites},
    {"rules", "the rules alone, played by the balance tool", benchRules},
    {"launch", "the game started on a late save", benchLaunch},
    {"minimised", "the game with its window hidden", benchMinimised},
    {"silent", "the battle screen beside a keyring and a notification service that never answer",
     benchSilentServices},
    {"sound", "the game beside sound servers that never answer, die mid-game, or start after it",
     benchSoundServers},
    {"fight", "every general, 20 taps a second, techniques 2 to 4, the generals' page open", benchFight},
    {"tabs", "each page of the bottom panel opened for the first time, and a second of it", benchTabs},
    {"scroll", "a list of 200 pieces of equipment, above a fight", benchScrolling},
    {"long", "eight hours of play from a fresh start, with drawing sampled", benchLongPlay},
    {"hostile", "the real game, new and late, while servers flood it with replies and pictures",
     benchHostileServer},
    {"seeds", "eight hours of play from a fresh start for each of seeds 1 to 8, side by side", benchSeeds},
};

bool run(std::string_view argument) {
    if (argument == "--list") {
        for (const Benchmark& benchmark : Benchmarks)
            fmt::print("{}\n", benchmark.name);
        return true;
    }
    const Benchmark* benchmark = std::ranges::find(Benchmarks, argument, &Benchmark::name);
    if (benchmark == std::end(Benchmarks))
        throw std::runtime_error("usage: benchmarks NAME | --list");
    fmt::print("{}: {}\n", benchmark->name, benchmark->title);
    Scorecard card;
    benchmark->run(card);
    // A missed goal is no exception: the figures are all printed, and only the exit status tells.
    return card.isEveryGoalMet();
}

} // namespace

} // namespace morvane

int main(int argc, char** argv) {
    try {
        // argc counts the program's own name, so 2 means exactly one argument.
        return morvane::run(argc == 2 ? argv[1] : "") ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::exception& error) {
        morvane::report(error.what());
        return EXIT_FAILURE;
    }
}
