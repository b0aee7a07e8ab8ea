// Whether anything piles up. A count swings with what is on screen, so hours are compared by their medians,
// or by their quietest quarters for a count that follows the fight.

#include "benchmarks.hpp"

#include "autoplay/auto_player.hpp"
#include "models/fighter.hpp"
#include "playtest/playtest.hpp"
#include "support/sandbox.hpp"

#include <GLES3/gl3.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <malloc.h>
#include <thread>

namespace morvane {

namespace {

constexpr int Hours = 8;
constexpr int SamplePeriod = 15; // seconds
constexpr double Megabyte = 1e6;

// What the `stats` command counts, and then resident memory.
struct Gauge {
    const char* key;
    const char* name;
    double unit;
    // Most of it lives a second or two and comes in bursts that grow with the fight: tweens light each
    // general that a round of shopping levels up, a second before every other sample, and throw each
    // soldier that a blow knocks out, so that their median follows the number of generals. What piles up
    // lifts the quietest moments too.
    bool followsTheFight = false;
};
constexpr std::array<Gauge, 5> Gauges{{{"nodes", "nodes", 1},
                                       {"timers", "timers", 1},
                                       {"tweens", "tweens", 1, true},
                                       {"textureBytes", "texture MB", Megabyte},
                                       {"residentBytes", "resident MB", Megabyte}}};
constexpr double QuietestQuarter = 25;
constexpr Milliseconds LongestLoading = 5000;
using Hour = std::array<Samples, Gauges.size()>;

// Resident memory, once the pictures under way are on the card and malloc has handed back its free pages.
// How many pictures are in flight at a given moment, and how the threads that decode them leave the heaps,
// follow the timing of those threads, and so the load on the machine; what is in use does not.
double measureResidentMemory(Playtest& game) {
    GlGraphics& graphics = game.desktop().graphics;
    const Stopwatch loading;
    for (graphics.takeDecodedPictures(); graphics.isLoading(); graphics.takeDecodedPictures()) {
        if (loading.elapsed() > LongestLoading)
            throw std::runtime_error("the pictures asked for are never loaded");
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    malloc_trim(0);
    return static_cast<double>(game.desktop().device.memoryInUse());
}

Hour playAnHour(Playtest& game, AutoPlayer& player) {
    Hour hour;
    for (int second = 0; second < 3600; second += SamplePeriod) {
        player.play(SamplePeriod);
        game.draw();
        glFinish();
        Json stats = game.execute("stats");
        stats["residentBytes"] = measureResidentMemory(game);
        for (std::size_t i = 0; i < Gauges.size(); ++i)
            hour[i].add(stats[Gauges[i].key].get<double>() / Gauges[i].unit);
    }
    return hour;
}

void printHour(int number, const Hour& hour, const Fighter& fighter) {
    fmt::print("  hour {}: stage {:>3}", number, fighter.stage->id);
    for (std::size_t i = 0; i < Gauges.size(); ++i) {
        fmt::print(", {} {:.0f} (most {:.0f}", Gauges[i].name, hour[i].median(), hour[i].most());
        if (Gauges[i].followsTheFight)
            fmt::print(", quietest quarter {:.0f}", hour[i].percentile(QuietestQuarter));
        fmt::print(")");
    }
    fmt::print("\n");
    std::fflush(stdout);
}

} // namespace

void benchLongPlay(Scorecard& card) {
    const testing::Sandbox sandbox;
    Options options{.dataDir = sandbox.folders().documents, .seed = 1, .clock = 1717243200};
    options.config.SkipTutorial = true;
    Playtest game(options);
    AutoPlayer player(game);
    const Fighter& fighter = game.app().context().fighter;

    std::vector<Hour> hours;
    for (int number = 1; number <= Hours; ++number)
        printHour(number, hours.emplace_back(playAnHour(game, player)), fighter);

    card.atLeast("rebirths", fighter.tenseiCount, 1, "");
    card.atLeast("stories", fighter.totalClearIkusaba, 1, "");
    card.note("taps", fighter.tapCount, "");
    // The first hour, with few generals, is no measure of the counts. A leak would multiply them by five.
    for (std::size_t i = 0; i + 1 < Gauges.size(); ++i) {
        const auto growth = [&](double percent) {
            return hours.back()[i].percentile(percent) / hours[1][i].percentile(percent);
        };
        const std::string name = fmt::format("{}, last hour against second", Gauges[i].name);
        if (!Gauges[i].followsTheFight) {
            card.atMost(name, growth(50), 1.5, "x");
            continue;
        }
        card.note(name + ", medians", growth(50), "x");
        card.atMost(name + ", quietest quarter", growth(QuietestQuarter), 1.5, "x");
    }
    // The most that an hour holds rests on a moment or two, such as a story's pictures, where a leak would
    // lift every moment of the hour.
    double peak = 0;
    double highestMedian = 0;
    for (const Hour& hour : hours) {
        peak = std::max(peak, hour.back().most());
        highestMedian = std::max(highestMedian, hour.back().median());
    }
    card.atMost("resident memory, most", peak, 250, "MB");
    card.note("its most, against the first hour's", 100 * (peak / hours.front().back().most() - 1), "%");
    card.atMost("its growth after the first hour, by medians",
                100 * (highestMedian / hours.front().back().median() - 1), 5, "%");
}

} // namespace morvane
