// The game as a process, watched from outside through the X server.

#include "benchmarks.hpp"

#include "autoplay/late_game.hpp"
#include "support/sandbox.hpp"

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Last, for its macros.
#include <X11/Xutil.h>

namespace morvane {

namespace {

using namespace std::chrono_literals;

constexpr int LaunchCount = 7;
constexpr Milliseconds LongestLaunch = 20'000;
constexpr int RestoreCount = 8;

// The X display, which is black until the game draws on it.
class XScreen {
public:
    // The member initialiser has already tried to open the display that the environment names, and
    // a null pointer means it could not.
    XScreen() {
        if (!display_)
            throw std::runtime_error("this benchmark needs an X display: run it through bench/run.sh");
    }

    void waitUntilLit(bool isWanted) const {
        // Looks about once a millisecond, so a time measured around this wait can run over by
        // roughly that much. The limit turns a game that never draws, or never leaves, into an
        // error instead of a hang.
        for (const Stopwatch stopwatch; isLit() != isWanted; std::this_thread::sleep_for(1ms)) {
            if (stopwatch.elapsed() > LongestLaunch)
                throw std::runtime_error("the game's window neither comes nor goes");
        }
    }

    void hideWindows() const {
        XUnmapSubwindows(display_.get(), DefaultRootWindow(display_.get()));
        waitUntilLit(false);
    }

    // Until the game draws on the window again.
    void showWindows() const {
        XMapSubwindows(display_.get(), DefaultRootWindow(display_.get()));
        XFlush(display_.get());
        waitUntilLit(true);
    }

private:
    bool isLit() const {
        ::Display* display = display_.get();
        // A single pixel at the centre of the root window, which shows whatever visible window
        // covers it. The game counts as drawn only while that pixel is not black.
        XImage* middle = XGetImage(display, DefaultRootWindow(display), DisplayWidth(display, 0) / 2,
                                   DisplayHeight(display, 0) / 2, 1, 1, AllPlanes, ZPixmap);
        // The mask keeps the low 24 bits, so that anything in a padding byte above them cannot
        // make black look lit.
        const bool isBlack = (XGetPixel(middle, 0, 0) & 0xFFFFFFU) == 0;
        XDestroyImage(middle);
        return !isBlack;
    }

    std::unique_ptr<::Display, decltype(&XCloseDisplay)> display_{XOpenDisplay(nullptr), XCloseDisplay};
};

// Runs until it is destroyed.
class GameProcess {
public:
    explicit GameProcess(const std::filesystem::path& dataDir) {
        const char* arguments[] = {MORVANE_GAME, "--data-dir", dataDir.c_str(), nullptr};
        // The game inherits this process's environment, and with it the display to draw on.
        if (posix_spawn(&id_, MORVANE_GAME, nullptr, nullptr, const_cast<char**>(arguments), environ) != 0)
            throw std::runtime_error("cannot start " MORVANE_GAME);
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;
    ~GameProcess() {
        kill(id_, SIGTERM);
        // Waits for the game to be gone, so that no process is left behind to run beside the next
        // launch.
        waitpid(id_, nullptr, 0);
    }

    // Processor time used by the whole game process, which a Stopwatch can count in place of wall
    // time.
    clockid_t processorClock() const {
        clockid_t clock{};
        if (clock_getcpuclockid(id_, &clock) != 0)
            throw std::runtime_error("the game has ended");
        return clock;
    }

private:
    pid_t id_ = 0;
};

std::filesystem::path prepareSave(const testing::Sandbox& sandbox) {
    saveLateGame(sandbox.folders().documents, SystemWallClock().now());
    return sandbox.folders().documents;
}

} // namespace

void benchLaunch(Scorecard& card) {
    const XScreen screen;
    const testing::Sandbox sandbox;
    const auto dataDir = prepareSave(sandbox);
    Samples launches;
    for (int i = 0; i < LaunchCount; ++i) {
        // The previous round's game ended with its scope, but its window may still be on the
        // screen, and would pass for the new one's first frame.
        screen.waitUntilLit(false);
        // Started before the process, so that spawning it counts towards the launch.
        const Stopwatch stopwatch;
        const GameProcess game(dataDir);
        screen.waitUntilLit(true);
        launches.add(stopwatch.elapsed());
    }
    card.atMost("first frame on the screen, median", launches.median(), 400, "ms");
    card.note("first frame on the screen, slowest", launches.most(), "ms");
}

void benchMinimised(Scorecard& card) {
    const XScreen screen;
    const testing::Sandbox sandbox;
    const GameProcess game(prepareSave(sandbox));
    screen.waitUntilLit(true);
    screen.hideWindows();
    // It saves first.
    std::this_thread::sleep_for(1s);

    const Stopwatch wall;
    const Stopwatch processor(game.processorClock());
    std::this_thread::sleep_for(5s);
    // Both clocks count milliseconds over the same sleep: 5 ms of processor time in 5,000 ms is
    // 0.1 %, just within the goal.
    card.atMost("share of one core", 100 * processor.elapsed() / wall.elapsed(), 0.1, "%");

    // A minimised game looks for its window's events as they come, not now and then.
    Milliseconds longest = 0;
    for (int time = 0; time < RestoreCount; ++time) {
        const Stopwatch restoring;
        screen.showWindows();
        // The slowest restore is judged, so a single late one among the eight misses the goal.
        longest = std::max(longest, restoring.elapsed());
        screen.hideWindows();
        std::this_thread::sleep_for(300ms);
    }
    card.atMost("longest restore, to the window's first frame", longest, 50, "ms");
}

} // namespace morvane
