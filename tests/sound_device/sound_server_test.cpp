#include "platform/audio/audio.hpp"
#include "platform/core/lane.hpp"
#include "platform/desktop/openal_mixer.hpp"
#include "support/sandbox.hpp"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <thread>

namespace morvane {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The silent server keeps a device waiting for the sound server's timeout of 30 s, and more than once.
constexpr unsigned GuardSeconds = 8;

// Runs `call` in a child that an alarm ends, so that a call that waits on a silent server fails the test
// rather than holding up the suite. True if it returned in time, and ended.
bool returnsInTime(const std::function<void()>& call) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(GuardSeconds);
        call();
        std::_Exit(EXIT_SUCCESS);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS;
}

// A real sound server of the user's own, with a sink that plays into nothing, found where a desktop's is.
// Neither the game nor a command may start one of their own.
class SoundServerTest : public ::testing::Test {
public:
    SoundServerTest() {
        fs::create_directories(socket.parent_path());
        fs::permissions(runtime, fs::perms::owner_all);
        std::ofstream(settings) << "autospawn = no\n";
        ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        ::setenv("HOME", sandbox.root().c_str(), 1);
        ::setenv("PULSE_CLIENTCONFIG", settings.c_str(), 1);
        ::unsetenv("PULSE_SERVER");
        ::unsetenv("ALSOFT_DRIVERS");
    }
    ~SoundServerTest() override {
        stopServer();
        if (silent_ >= 0)
            ::close(silent_);
        // A device that its lane was still opening or closing when the mixer went is given up with the
        // servers; the process must not end under it, into the sound library's own end.
        for (int i = 0; i < 2000 && Lane::threadsStillRunning() > 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

protected:
    void startServer() {
        std::array<std::string, 7> arguments{"pulseaudio",
                                             "-n",
                                             "--daemonize=no",
                                             "--exit-idle-time=-1",
                                             "--log-target=file:" + (sandbox.root() / "server.log").string(),
                                             "-Lmodule-native-protocol-unix auth-anonymous=1",
                                             "-Lmodule-null-sink"};
        std::array<char*, arguments.size() + 1> argv{};
        for (std::size_t i = 0; i < arguments.size(); ++i)
            argv[i] = arguments[i].data();
        ASSERT_EQ(::posix_spawnp(&server_, "pulseaudio", nullptr, nullptr, argv.data(), environ), 0);
        for (int tries = 0; tries < 100 && !fs::exists(socket); ++tries)
            std::this_thread::sleep_for(50ms);
        ASSERT_TRUE(fs::exists(socket)) << "the sound server did not start";
    }

    void stopServer() {
        if (server_ <= 0)
            return;
        ::kill(server_, SIGKILL);
        ::waitpid(server_, nullptr, 0);
        server_ = 0;
        fs::remove(socket);
    }

    // A socket where the server's is, that takes every connection and never answers.
    void startSilentServer() {
        silent_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        socket.string().copy(address.sun_path, sizeof address.sun_path - 1);
        ASSERT_EQ(::bind(silent_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        ASSERT_EQ(::listen(silent_, 64), 0);
    }

    // The streams that the server is playing.
    int streamsPlaying() {
        FILE* command = ::popen("pactl list short sink-inputs 2>/dev/null", "r");
        int lines = 0;
        for (int c = 0; (c = std::fgetc(command)) != EOF;)
            lines += c == '\n' ? 1 : 0;
        ::pclose(command);
        return lines;
    }

    // Frames go by in real time.
    void playFor(std::chrono::milliseconds time) {
        for (auto end = std::chrono::steady_clock::now() + time; std::chrono::steady_clock::now() < end;) {
            clock.advance(FrameTime);
            std::this_thread::sleep_for(16ms);
        }
    }

    testing::Sandbox sandbox;
    Files files{sandbox.folders()};
    GameClock clock;
    fs::path runtime = sandbox.root() / "runtime";
    fs::path socket = runtime / "pulse/native";
    fs::path settings = sandbox.root() / "client.conf";

private:
    pid_t server_ = 0;
    int silent_ = -1;
};

// With no server at start the sound library falls back to another way to the same server, which keeps what
// it found at first unless it is asked to look again.
TEST_F(SoundServerTest, AServerThatStartsAfterTheGameIsHeardWithinSeconds) {
    Audio audio(clock, files, openDeviceMixer());
    const Sound music = audio.load("res/audios/bgm_ikusaba.mp3");
    ASSERT_TRUE(music);
    audio.play(music, {.isLooping = true});
    playFor(3s);

    startServer();
    const auto start = std::chrono::steady_clock::now();
    while (streamsPlaying() == 0 && std::chrono::steady_clock::now() - start < 10s)
        playFor(500ms);
    EXPECT_EQ(streamsPlaying(), 1) << "no sound reached the server";
}

TEST_F(SoundServerTest, AServerThatNeverAnswersHoldsUpNoFrameNorTheEnd) {
    startSilentServer();
    EXPECT_TRUE(returnsInTime([&] {
        Audio audio(clock, files, openDeviceMixer());
        const Sound music = audio.load("res/audios/bgm_ikusaba.mp3");
        audio.play(music, {.isLooping = true});
        playFor(1s);
    }));
}

// The real server dies mid-game, and a silent one takes its place.
TEST_F(SoundServerTest, AServerThatGoesSilentMidGameHoldsUpNoFrame) {
    startServer();
    EXPECT_TRUE(returnsInTime([&] {
        Audio audio(clock, files, openDeviceMixer());
        const Sound music = audio.load("res/audios/bgm_ikusaba.mp3");
        audio.play(music, {.isLooping = true});
        playFor(1s);
        if (streamsPlaying() != 1)
            std::_Exit(EXIT_FAILURE);
        stopServer();
        startSilentServer();
        playFor(3s);
    }));
}

} // namespace
} // namespace morvane
