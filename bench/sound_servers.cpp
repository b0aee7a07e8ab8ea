// The game beside sound servers that a desktop may have: one that takes connections and never answers, as a
// hung one does; a real one that dies mid-game and leaves a silent one in its place; and none at start, with
// a real one that starts later. The game is built as its own start-up builds it, on a window of its own, and
// each in a process of its own, since the sound library chooses its way to a server once in a process.

#include "benchmarks.hpp"

#include "game/desktop_game.hpp"
#include "support/sandbox.hpp"

#include <fmt/format.h>

#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

namespace morvane {

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr Milliseconds SoundPatience = 10'000;

// Where a desktop's sound server is found, in a folder of the benchmark's own.
class SoundServers {
public:
    SoundServers() {
        fs::create_directories(socket_.parent_path());
        fs::permissions(runtime_, fs::perms::owner_all);
        std::ofstream(settings_) << "autospawn = no\n";
        ::setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
        ::setenv("PULSE_CLIENTCONFIG", settings_.c_str(), 1);
        ::unsetenv("PULSE_SERVER");
        ::unsetenv("ALSOFT_DRIVERS");
    }
    SoundServers(const SoundServers&) = delete;
    SoundServers& operator=(const SoundServers&) = delete;
    ~SoundServers() {
        stopReal();
        if (silent_ >= 0)
            ::close(silent_);
    }

    void startReal() {
        std::array<std::string, 7> arguments{"pulseaudio",
                                             "-n",
                                             "--daemonize=no",
                                             "--exit-idle-time=-1",
                                             "--log-target=file:" + (sandbox_.root() / "server.log").string(),
                                             "-Lmodule-native-protocol-unix auth-anonymous=1",
                                             "-Lmodule-null-sink"};
        std::array<char*, arguments.size() + 1> argv{};
        for (std::size_t i = 0; i < arguments.size(); ++i)
            argv[i] = arguments[i].data();
        if (::posix_spawnp(&real_, "pulseaudio", nullptr, nullptr, argv.data(), environ) != 0)
            throw std::runtime_error("cannot start a sound server: run this through bench/run.sh");
        for (const Stopwatch stopwatch; !fs::exists(socket_); std::this_thread::sleep_for(10ms)) {
            if (stopwatch.elapsed() > 5000)
                throw std::runtime_error("the sound server did not start");
        }
    }

    void stopReal() {
        if (real_ <= 0)
            return;
        ::kill(real_, SIGKILL);
        ::waitpid(real_, nullptr, 0);
        real_ = 0;
        fs::remove(socket_);
    }

    // Takes every connection at the server's place, and never answers.
    void startSilent() {
        silent_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        socket_.string().copy(address.sun_path, sizeof address.sun_path - 1);
        if (::bind(silent_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(silent_, 64) != 0)
            throw std::runtime_error("cannot make a silent sound server");
    }

    // Whether the real server plays a stream of the game's.
    static bool isPlaying() {
        FILE* command = ::popen("pactl list short sink-inputs 2>/dev/null", "r");
        bool hasLine = false;
        for (int c = 0; (c = std::fgetc(command)) != EOF;)
            hasLine = hasLine || c == '\n';
        ::pclose(command);
        return hasLine;
    }

private:
    const testing::Sandbox sandbox_;
    const fs::path runtime_ = sandbox_.root() / "runtime";
    const fs::path socket_ = runtime_ / "pulse/native";
    const fs::path settings_ = sandbox_.root() / "client.conf";
    pid_t real_ = 0;
    int silent_ = -1;
};

// The figures of one game, which a child process measures and its parent judges.
class Figures {
public:
    explicit Figures(int out) : out_(out) {}

    void atMost(std::string_view name, double value, double goal, std::string_view unit) {
        write(fmt::format("{}\t{}\t{}\t{}\n", name, value, goal, unit));
    }

private:
    void write(const std::string& line) const {
        if (::write(out_, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            std::_Exit(EXIT_FAILURE);
    }

    int out_;
};

// Runs `game` in a child, and judges what it measured.
void inChild(Scorecard& card, const std::function<void(Figures&)>& game) {
    std::array<int, 2> pipe{};
    if (::pipe(pipe.data()) != 0)
        throw std::runtime_error("no pipe");
    std::fflush(stdout);
    const pid_t child = ::fork();
    if (child == 0) {
        // As the game's start-up does, while the child has one thread.
        prepareProcess();
        ::close(pipe[0]);
        Figures figures(pipe[1]);
        try {
            game(figures);
        } catch (const std::exception& error) {
            fmt::print(stderr, "{}\n", error.what());
            std::_Exit(EXIT_FAILURE);
        }
        std::fflush(nullptr);
        std::_Exit(EXIT_SUCCESS);
    }
    ::close(pipe[1]);
    std::string lines;
    std::array<char, 4096> buffer{};
    for (ssize_t count = 0; (count = ::read(pipe[0], buffer.data(), buffer.size())) > 0;)
        lines.append(buffer.data(), static_cast<std::size_t>(count));
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    std::istringstream in(lines);
    for (std::string name, value, goal, unit; std::getline(in, name, '\t') && std::getline(in, value, '\t') &&
                                              std::getline(in, goal, '\t') && std::getline(in, unit);)
        card.atMost(name, std::stod(value), std::stod(goal), unit);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != EXIT_SUCCESS)
        throw std::runtime_error(fmt::format("a game's process ended with status {}", status));
}

// The game as it starts, its window a real one, which SIGTERM closes as it closes the game's.
class Game {
public:
    explicit Game(Figures& figures) : figures_(figures) {
        const Stopwatch stopwatch;
        game_ = std::make_unique<DesktopGame>(DesktopGame::Settings{.options = options()});
        pass();
        figures_.atMost("first frame, from the start", stopwatch.elapsed(), 1000, "ms");
    }

    // Plays until `isDone` or the time is up; true if it was done.
    bool playUntil(Milliseconds most, const std::function<bool()>& isDone) {
        for (const Stopwatch stopwatch; stopwatch.elapsed() < most;) {
            if (isDone())
                return true;
            for (int frame = 0; frame < 10; ++frame)
                pass();
        }
        return isDone();
    }
    void playFor(Milliseconds time) {
        playUntil(time, [] { return false; });
    }

    void end() {
        figures_.atMost("longest wall-clock frame (start to start)", longest_, 100, "ms");
        const Stopwatch stopwatch;
        ::kill(::getpid(), SIGTERM);
        while (game_->pass()) {
        }
        game_.reset();
        figures_.atMost("exit, from SIGTERM until the last service is let go", stopwatch.elapsed(), 1000,
                        "ms");
    }

private:
    Options options() {
        return *parseOptions(Program::Game, {"--data-dir", sandbox_.folders().documents.string(), "--server",
                                             "http://127.0.0.1:9"});
    }

    void pass() {
        game_->pass();
        const auto now = std::chrono::steady_clock::now();
        if (last_)
            longest_ =
                std::max(longest_, std::chrono::duration<Milliseconds, std::milli>(now - *last_).count());
        last_ = now;
    }

    const testing::Sandbox sandbox_;
    Figures& figures_;
    std::unique_ptr<DesktopGame> game_;
    std::optional<std::chrono::steady_clock::time_point> last_;
    Milliseconds longest_ = 0;
};

void measureSound(Figures& figures, std::string_view name, Game& game) {
    const Stopwatch stopwatch;
    const bool isHeard = game.playUntil(SoundPatience + 2000, SoundServers::isPlaying);
    figures.atMost(name, isHeard ? stopwatch.elapsed() : std::numeric_limits<double>::infinity(),
                   SoundPatience, "ms");
}

} // namespace

void benchSoundServers(Scorecard& card) {
    fmt::print("a server that never answers, from the start\n");
    inChild(card, [](Figures& figures) {
        SoundServers servers;
        servers.startSilent();
        Game game(figures);
        game.playFor(5000);
        game.end();
    });

    fmt::print("a real server, which dies mid-game and leaves a silent one in its place\n");
    inChild(card, [](Figures& figures) {
        SoundServers servers;
        servers.startReal();
        Game game(figures);
        measureSound(figures, "sound, from the start", game);
        servers.stopReal();
        servers.startSilent();
        game.playFor(5000);
        game.end();
    });

    fmt::print("no server at the start, and a real one that starts after the game\n");
    inChild(card, [](Figures& figures) {
        SoundServers servers;
        Game game(figures);
        game.playFor(3000);
        servers.startReal();
        measureSound(figures, "sound, from the server's start", game);
        game.end();
    });
}

} // namespace morvane
