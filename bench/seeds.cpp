// Eight hours of play from a fresh start for each of several seeds, each in a process of its own and as many
// side by side as there are cores for them. Every seed must reach a rebirth and keep moving, and its time to
// the first rebirth is set beside the balance tool's median for the same dynasty.

#include "benchmarks.hpp"

#include "autoplay/auto_player.hpp"
#include "balance/goals.hpp"
#include "models/fighter.hpp"
#include "playtest/playtest.hpp"
#include "scenes/game.hpp"
#include "support/sandbox.hpp"

#include <fmt/format.h>

#include <functional>
#include <map>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace morvane {

namespace {

constexpr int FirstSeed = 1;
constexpr int LastSeed = 8;
constexpr unsigned MostAtOnce = 8;
constexpr int Hours = 8;
constexpr Seconds Hour = 3600;
// Stage and hero level both unchanged for so long is standing still.
constexpr Seconds LongestStill = Hour;
// Slower than the balance tool's player by more than this, the time is looked into.
constexpr double Slowest = 1.5;

// What a seed's process hands back, as plain bytes through a pipe.
struct SeedRecord {
    int seed = 0;
    int firstOcho = 0;
    Seconds firstRebirth = -1; // none within the play
    Seconds longestStill = 0;
    int rebirths = 0;
    int stage = 0;
    int level = 0;
    // Until the first rebirth, or the end: where the time went.
    Seconds covered = 0;  // off the battle screen, or under a popup on it
    Seconds bossAway = 0; // with the boss gone until it is called back
    double taps = 0;
    std::array<char, 40> mostCovering{}; // the overlay that covered it longest
};

// Names the overlay, else the popup or the scene, that keeps the battle screen from the player.
std::string nameCover(App& app) {
    if (!app.scenes().overlayName().empty())
        return std::string(app.scenes().overlayName());
    if (app.alerts().current())
        return "an alert";
    if (app.scenes().sceneName() != GameScene::name)
        return std::string(app.scenes().sceneName());
    return "a popup on the battle screen";
}

// Counts what kept this second from the fight.
void noteWhereTheTimeWent(SeedRecord& record, Playtest& game, std::map<std::string, Seconds>& covers) {
    App& app = game.app();
    const Fighter& fighter = app.context().fighter;
    record.taps = fighter.tapCount;
    if (!WayBack::isOnBattleScreen(app)) {
        ++record.covered;
        ++covers[nameCover(app)];
    } else if (WayBack(game).canPress("戦闘再開")) {
        ++record.bossAway;
    }
}

SeedRecord playSeed(int seed) {
    const testing::Sandbox sandbox;
    Options options{.dataDir = sandbox.folders().documents,
                    .seed = static_cast<std::uint64_t>(seed),
                    .clock = 1717243200};
    options.config.SkipTutorial = true;
    Playtest game(options);
    AutoPlayer player(game, static_cast<std::uint64_t>(seed));
    const Fighter& fighter = game.app().context().fighter;

    SeedRecord record{.seed = seed};
    std::map<std::string, Seconds> covers;
    std::pair progress{fighter.stage->id, fighter.level};
    Seconds movedAt = 0;
    for (Seconds second = 1; second <= Hours * Hour; ++second) {
        player.play(1);
        if (fighter.tenseiCount == 0 && fighter.ocho)
            record.firstOcho = static_cast<int>(*fighter.ocho);
        if (fighter.tenseiCount > 0 && record.firstRebirth < 0)
            record.firstRebirth = second;
        if (record.firstRebirth < 0)
            noteWhereTheTimeWent(record, game, covers);
        const std::pair now{fighter.stage->id, fighter.level};
        if (now != progress)
            movedAt = second;
        progress = now;
        record.longestStill = std::max(record.longestStill, second - movedAt);
    }
    if (const auto most =
            std::ranges::max_element(covers, {}, &std::pair<const std::string, Seconds>::second);
        most != covers.end())
        most->first.copy(record.mostCovering.data(), record.mostCovering.size() - 1);
    record.rebirths = fighter.tenseiCount;
    record.stage = fighter.stage->id;
    record.level = fighter.level;
    return record;
}

// Work done in a child process, which writes its result, plain bytes, to a pipe and ends. Forking from a
// process with one thread keeps the child clear of locks that another thread held.
template <class Result>
class ChildProcess {
public:
    explicit ChildProcess(const std::function<Result()>& work) {
        int ends[2];
        if (pipe(ends) != 0)
            throw std::runtime_error("cannot make a pipe");
        id_ = fork();
        if (id_ < 0)
            throw std::runtime_error("cannot start a process");
        if (id_ == 0) {
            close(ends[0]);
            runChild(work, ends[1]);
        }
        close(ends[1]);
        pipe_ = ends[0];
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() {
        if (pipe_ >= 0)
            close(pipe_);
    }

    pid_t id() const { return id_; }

    // Once the process has ended well.
    Result takeResult() {
        Result result;
        if (read(pipe_, &result, sizeof result) != static_cast<ssize_t>(sizeof result))
            throw std::runtime_error("a process of the benchmark ended without its figures");
        return result;
    }

private:
    [[noreturn]] static void runChild(const std::function<Result()>& work, int pipe) {
        int status = EXIT_FAILURE;
        try {
            const Result result = work();
            if (write(pipe, &result, sizeof result) == static_cast<ssize_t>(sizeof result))
                status = EXIT_SUCCESS;
        } catch (const std::exception& error) {
            fmt::print(stderr, "{}\n", error.what());
        }
        std::fflush(stdout);
        _exit(status);
    }

    pid_t id_ = -1;
    int pipe_ = -1;
};

// In seconds, for each dynasty in order: the median time to the first rebirth over the balance tool's games,
// each as long as our play.
using BalanceMedians = std::array<double, valuesOf<Ocho>().size()>;

BalanceMedians measureBalanceMedians() {
    const auto goals = listBalanceGoals();
    const auto goal = std::ranges::find(goals, std::string_view("first rebirth"), &BalanceGoal::name);
    if (goal == goals.end())
        throw std::runtime_error("the balance tool measures no first rebirth");
    BalanceMedians medians{};
    for (const Ocho ocho : valuesOf<Ocho>()) {
        const auto games = simulateGames({.ocho = ocho, .limit = std::chrono::hours(Hours)});
        medians[static_cast<std::size_t>(ocho)] = goal->measureAll(games).median * 60;
    }
    return medians;
}

bool hasEndedWell(int status) {
    return WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS;
}

// The balance tool plays beside the seeds, in a process of its own. A seed whose play failed has no record.
std::vector<SeedRecord> playSeeds(unsigned atOnce, BalanceMedians& medians) {
    ChildProcess<BalanceMedians> balance(measureBalanceMedians);
    bool isBalanceRunning = true;
    std::map<pid_t, std::unique_ptr<ChildProcess<SeedRecord>>> running;
    std::vector<SeedRecord> records;
    for (int next = FirstSeed; next <= LastSeed || !running.empty() || isBalanceRunning;) {
        if (next <= LastSeed && running.size() < atOnce) {
            const int seed = next++;
            auto process = std::make_unique<ChildProcess<SeedRecord>>([seed] { return playSeed(seed); });
            const pid_t id = process->id();
            running.emplace(id, std::move(process));
            continue;
        }
        int status = 0;
        const pid_t ended = waitpid(-1, &status, 0);
        if (ended == balance.id()) {
            if (!hasEndedWell(status))
                throw std::runtime_error("the balance tool's play failed");
            medians = balance.takeResult();
            isBalanceRunning = false;
            continue;
        }
        const auto found = running.find(ended);
        if (found == running.end())
            continue;
        if (hasEndedWell(status))
            records.push_back(found->second->takeResult());
        running.erase(found);
    }
    std::ranges::sort(records, {}, &SeedRecord::seed);
    return records;
}

} // namespace

void benchSeeds(Scorecard& card) {
    const Stopwatch wall;
    const unsigned atOnce = std::clamp(std::thread::hardware_concurrency(), 1U, MostAtOnce);
    fmt::print("  {} seeds at once, on {} cores\n", atOnce, std::thread::hardware_concurrency());
    std::fflush(stdout);
    BalanceMedians medians{};
    const std::vector<SeedRecord> records = playSeeds(atOnce, medians);

    constexpr double InHours = 3600;
    card.atLeast("seeds that played to the end", static_cast<double>(records.size()),
                 LastSeed - FirstSeed + 1, "");
    for (const SeedRecord& record : records) {
        const auto ocho = static_cast<Ocho>(record.firstOcho);
        const double median = medians.at(static_cast<std::size_t>(ocho));
        fmt::print("  seed {}, {}: {} rebirths, stage {} and hero level {} at the end\n", record.seed,
                   nameOf(ocho), record.rebirths, record.stage, record.level);
        card.atLeast(fmt::format("seed {}, rebirths", record.seed), record.rebirths, 1, "");
        card.atMost(fmt::format("seed {}, longest with stage and level unchanged", record.seed),
                    record.longestStill / InHours, LongestStill / InHours, "h");
        card.note(fmt::format("seed {}, the balance median to a first rebirth", record.seed),
                  median / InHours, "h");
        if (record.firstRebirth < 0)
            continue;
        const double ratio = record.firstRebirth / median;
        card.note(fmt::format("seed {}, first rebirth", record.seed), record.firstRebirth / InHours, "h");
        card.note(fmt::format("seed {}, against the balance median", record.seed), ratio,
                  ratio > Slowest ? "x, slower than 1.5" : "x");
        const double played = record.firstRebirth;
        fmt::print(
            "  seed {} until then: the field covered {:.0f} % of the time, longest by {}; the boss away "
            "{:.0f} %; {:.2f} taps a second\n",
            record.seed, 100 * record.covered / played, record.mostCovering.data(),
            100 * record.bossAway / played, record.taps / played);
    }
    card.note("wall time", wall.elapsed() / 60'000, "min");
}

} // namespace morvane
