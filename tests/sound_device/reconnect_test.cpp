#include "platform/audio/audio.hpp"
#include "platform/desktop/openal_mixer.hpp"
#include "support/sandbox.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

namespace morvane {
namespace {

namespace fs = std::filesystem;

// The loudest sample in a file of 16-bit samples, past its header.
int peakIn(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    constexpr std::size_t HeaderSize = 44;
    int peak = 0;
    for (std::size_t i = HeaderSize; i + 1 < bytes.size(); i += 2) {
        const auto sample = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) |
                                                      static_cast<unsigned char>(bytes[i + 1]) << 8);
        peak = std::max(peak, std::abs(int{sample}));
    }
    return peak;
}

// Points the link somewhere else in one step, as the device may open it at any moment.
void retarget(const fs::path& link, const fs::path& target) {
    const fs::path next = link.string() + ".next";
    fs::create_symlink(target, next);
    fs::rename(next, link);
}

// A real device, which writes what it plays to a file in real time, found through a link. While the link
// leads to a full disk every write fails, and the device goes as a sound server that stops does.
class SoundDeviceTest : public ::testing::Test {
protected:
    SoundDeviceTest() {
        fs::create_symlink("/dev/full", link);
        std::ofstream(settings) << "[general]\nsample-type = int16\n[wave]\nfile = " << link.string() << "\n";
        ::setenv("ALSOFT_DRIVERS", "wave", 1);
        ::setenv("ALSOFT_CONF", settings.c_str(), 1);
        ::setenv("ALSOFT_LOGLEVEL", "0", 1);
    }

    // Frames go by in real time, which is how fast the device plays.
    void playFor(std::chrono::milliseconds time) {
        for (auto end = std::chrono::steady_clock::now() + time; std::chrono::steady_clock::now() < end;) {
            clock.advance(FrameTime);
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
    }

    testing::Sandbox sandbox;
    Files files{sandbox.folders()};
    GameClock clock;
    fs::path link = sandbox.root() / "device";
    fs::path settings = sandbox.root() / "sound.conf";
    fs::path played = sandbox.root() / "played.wav";
};

TEST_F(SoundDeviceTest, MusicGoesOnOnceTheDeviceIsBack) {
    Audio audio(clock, files, openDeviceMixer());
    const Sound music = audio.load("res/audios/bgm_ikusaba.mp3");
    ASSERT_TRUE(music);
    audio.play(music, {.isLooping = true});
    playFor(std::chrono::milliseconds(300));

    retarget(link, played);
    for (int second = 0; second < 10 && peakIn(played) < 1000; ++second)
        playFor(std::chrono::seconds(1));
    EXPECT_GT(peakIn(played), 1000) << "the device never came back, or plays nothing";
}

} // namespace
} // namespace morvane
