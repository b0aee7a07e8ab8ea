// The battle screen beside a keyring and a notification service that take their names on the session bus and
// never answer, as those of a hung desktop do. The game is built as its own start-up builds it, on a window
// of its own, and played pass by pass as its main loop plays it.

#include "benchmarks.hpp"

#include "autoplay/late_game.hpp"
#include "game/desktop_game.hpp"
#include "support/sandbox.hpp"

#include <fmt/format.h>
#include <httplib.h>

#include <fstream>
#include <thread>

namespace morvane {

namespace {

using namespace std::chrono_literals;
using enum LifecycleEvent::Type;

constexpr const char* Token = "a token of the server's";
// Longer than any reminder waits.
constexpr std::int64_t TwoDays = 2 * 24 * 3600;
constexpr int MinimisedPasses = 4;

// Answers every registration and every announcement with the same account.
class AppServer {
public:
    AppServer() {
        server_.Post(
            R"(.*/user/(register|init)\.php)", [](const httplib::Request&, httplib::Response& response) {
                response.set_content(fmt::format(R"({{"data": {{"uid": 7, "token": "{}"}}}})", Token),
                                     "application/json");
            });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    AppServer(const AppServer&) = delete;
    AppServer& operator=(const AppServer&) = delete;
    ~AppServer() {
        server_.stop();
        thread_.join();
    }

    std::string url() const { return fmt::format("http://127.0.0.1:{}", port_); }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

// The game as its start-up builds it, with the desktop's own keyring and notifications.
std::unique_ptr<DesktopGame> newGame(const Options& options) {
    return std::make_unique<DesktopGame>(
        DesktopGame::Settings{.options = options, .isOffscreen = true, .isWallClockVirtual = true});
}

// Plays passes of the main loop until `isDone`, and gives the longest time between the starts of two frames.
Milliseconds playUntil(DesktopGame& game, const std::function<bool()>& isDone) {
    Milliseconds longest = 0;
    Stopwatch sinceLast;
    for (int frame = 1; !isDone(); ++frame) {
        if (frame > 30 * 60)
            throw std::runtime_error("the server's reply never reached the game");
        game.pass();
        longest = std::max(longest, std::exchange(sinceLast, Stopwatch()).elapsed());
    }
    return longest;
}

// Those whose names begin so.
std::size_t callsReceived(const char* log, std::string_view prefix) {
    std::ifstream calls(log);
    std::size_t count = 0;
    for (std::string line; std::getline(calls, line);)
        count += line.starts_with(prefix) ? 1 : 0;
    return count;
}

} // namespace

void benchSilentServices(Scorecard& card) {
    const char* log = std::getenv("MORVANE_SILENT_CALLS");
    if (!log)
        throw std::runtime_error("this benchmark needs a silent session bus: run it through bench/run.sh");
    const testing::Sandbox sandbox;
    const AppServer server;
    const auto dataDir = sandbox.folders().documents;
    saveLateGame(dataDir, SystemWallClock().now());
    const auto options =
        parseOptions(Program::Game, {"--data-dir", dataDir.string(), "--server", server.url()});
    FileCredentials file(dataDir);

    auto game = newGame(*options);
    // The registration's reply stores the token, and a second passes after it.
    Milliseconds longest = playUntil(*game, [&] { return file.loadToken() == Token; });
    int after = 0;
    longest = std::max(longest, playUntil(*game, [&] { return ++after > 60; }));
    card.atMost("longest frame, the keyring given the token", longest, 100, "ms");

    // As the main loop does while the window is minimised: the reminders fall due and are shown.
    Stopwatch stopwatch;
    game->app.handle({Suspend});
    card.note("minimising, with its save", stopwatch.elapsed(), "ms");
    game->skipWallTime(TwoDays);
    Milliseconds longestPass = 0;
    for (int pass = 0; pass < MinimisedPasses; ++pass) {
        const Stopwatch passing;
        game->reminders.showDue();
        longestPass = std::max(longestPass, passing.elapsed());
    }
    card.atMost("longest minimised pass, reminders falling due", longestPass, 100, "ms");
    game->app.handle({Resume});
    longest = playUntil(*game, [&, frames = 0]() mutable { return ++frames > 60; });
    card.atMost("longest frame, back from being minimised", longest, 100, "ms");

    stopwatch = Stopwatch();
    game->end();
    game.reset();
    card.atMost("exit, until the last service is let go", stopwatch.elapsed(), 1000, "ms");

    // The token now waits in its file for a keyring that failed.
    stopwatch = Stopwatch();
    game = newGame(*options);
    game->pass();
    card.atMost("a later start, to its first frame", stopwatch.elapsed(), 2000, "ms");
    longest = playUntil(*game, [&, frames = 0]() mutable { return ++frames > 120; });
    card.atMost("longest frame of its first two seconds", longest, 100, "ms");
    game->end();
    game.reset();
    const std::size_t reminders = callsReceived(log, "org.freedesktop.Notifications.");
    if (reminders == 0)
        throw std::runtime_error("no reminder fell due");
    const std::size_t keyring = callsReceived(log, "") - reminders;
    card.note("calls that reached the silent keyring", static_cast<double>(keyring), "");
    card.note("calls that reached the silent notifications", static_cast<double>(reminders), "");
}

} // namespace morvane
