/*
 * Renders the mixer's output into memory and measures it: how loud it gets, how steeply it moves,
 * and how far two stretches differ. `MixTest::listen` is the motor, rendering one tick of sound
 * and then advancing the game clock by one frame until enough is heard. The tests start sounds
 * through `Audio`, collect samples with `listen` and compare peaks or steps with small limits.
 */
#include "platform/audio/audio.hpp"
#include "platform/desktop/openal_mixer.hpp"
#include "support/fresh_home.hpp"
#include "support/sandbox.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace morvane {
namespace {

using Samples = std::vector<float>;

constexpr int FramesPerTick = LoopbackMixer::Rate / 60;

float peakOf(std::span<const float> samples) {
    float peak = 0;
    for (const float sample : samples)
        peak = std::max(peak, std::abs(sample));
    return peak;
}

// The largest step from one sample to the next of the same side.
float steepestOf(std::span<const float> samples) {
    // Left and right alternate, so the previous sample of the same side is two places back. Fewer
    // than three samples give 0.
    float steepest = 0;
    for (std::size_t i = 2; i < samples.size(); ++i)
        steepest = std::max(steepest, std::abs(samples[i] - samples[i - 2]));
    return steepest;
}

// Counts both sides: at a rate of 48000, 10 ms are 480 frames and 960 samples. The result is even,
// so a slice that starts there starts on the left.
std::size_t samplesIn(Milliseconds time) {
    return 2 * static_cast<std::size_t>(std::lround(time * LoopbackMixer::Rate / 1000));
}

// The device renders into memory, so it needs no sound server, and looking for one leaves traces in the home
// folder.
std::unique_ptr<LoopbackMixer> openLoopback() {
    ::setenv("ALSOFT_DRIVERS", "null", 1);
    // The variable must be set before this, since the library reads it when it starts up.
    return LoopbackMixer::open();
}

// Listens to what the real mixer makes of the game's real sounds.
class MixTest : public ::testing::Test {
protected:
    // `audio` takes over the mixer, and the plain pointer is kept for rendering. It is null when
    // the device did not open.
    MixTest() {
        auto opened = openLoopback();
        mixer = opened.get();
        audio.emplace(clock, files, std::move(opened));
    }

    // A failed assertion here keeps the test's body from running, which one in the constructor
    // could not do.
    void SetUp() override { ASSERT_TRUE(mixer); }

    Sound load(const std::string& name) {
        Sound sound = audio->load("res/audios/" + name + ".mp3");
        EXPECT_TRUE(sound) << name;
        return sound;
    }

    // Goes by whole ticks, so it may return more than was asked: 10 ms gives one full tick of
    // about 16.7 ms.
    Samples listen(Milliseconds time) {
        Samples heard;
        while (heard.size() < samplesIn(time)) {
            const Samples more = mixer->render(FramesPerTick);
            heard.insert(heard.end(), more.begin(), more.end());
            clock.advance(FrameTime);
        }
        return heard;
    }

    testing::Sandbox sandbox;
    Files files{sandbox.folders()};
    GameClock clock;
    LoopbackMixer* mixer = nullptr;
    // Optional because the constructor's body opens the mixer first. Declared last, it goes before
    // the clock and the files that it uses.
    std::optional<Audio> audio;
};

TEST(Loopback, OpensWithoutATraceInTheHomeFolder) {
    const testing::FreshHome home;
    EXPECT_TRUE(openLoopback());
    EXPECT_EQ(home.written(), std::vector<std::string>());
}

TEST_F(MixTest, MusicLoopsWithNoGapAndNoJump) {
    for (const char* name : {"bgm_1-2", "bgm_3-6", "bgm_4-8", "bgm_5-10", "bgm_7-9-11-12", "bgm_ikusaba"}) {
        SCOPED_TRACE(name);
        const Sound music = load(name);
        audio->play(music, {.channel = 1, .isLooping = true, .volume = 0.4F});
        const Samples heard = listen(music.duration() + 1000);
        // The index at which the second pass should begin.
        const std::size_t pass = samplesIn(music.duration());

        float drift = 0;
        // Compares the same 700 ms of both passes. The start is left out, and the extra 1000 ms of
        // listening keep `pass + i` within what was heard.
        for (std::size_t i = samplesIn(200); i < samplesIn(900); ++i)
            drift = std::max(drift, std::abs(heard[i] - heard[pass + i]));
        EXPECT_LT(drift, 1e-3) << "the second pass must begin on the very next sample";

        const auto around = std::span(heard).subspan(pass - samplesIn(50), samplesIn(100));
        // Steps of 5 ms across the 100 ms around the seam, each of which must hold some sound.
        // `std::min` shortens the last one if rounding leaves less.
        for (std::size_t i = 0; i < around.size(); i += samplesIn(5))
            EXPECT_GT(peakOf(around.subspan(i, std::min(samplesIn(5), around.size() - i))), 2e-4);
        // The limiter delays the mix by a millisecond, so the seam lies within this stretch.
        const auto seam = std::span(heard).subspan(pass - samplesIn(1), samplesIn(3));
        // The steps of the music itself set the limit, so a click at the seam shows as a step
        // steeper than those after it.
        EXPECT_LE(steepestOf(seam), steepestOf(std::span(heard).subspan(pass + samplesIn(2))));
    }
}

TEST_F(MixTest, ABusyFightDoesNotClip) {
    audio->play(load("bgm_ikusaba"), {.isLooping = true});
    float peak = 0;
    for (int tap = 0; tap < 100; ++tap) {
        audio->play(load(tap % 2 == 0 ? "sword_swing" : "sword_swing2"));
        audio->play(load("hikari"));
        // Five times in the 100 taps, four more sounds join the swings and the music.
        if (tap % 20 == 0) {
            for (const char* name : {"boss_appear", "killer_tech1", "lvup", "ooboss_clear"})
                audio->play(load(name));
        }
        peak = std::max(peak, peakOf(listen(50)));
    }
    // The mix has to be loud for the upper limit to mean something.
    EXPECT_GT(peak, 0.5);
    EXPECT_LE(peak, 1.001);
}

TEST_F(MixTest, EveryWayOfSilencingIsHeardAndUndone) {
    const Channel channel = audio->play(load("bgm_ikusaba"), {.isLooping = true});
    // Each entry silences with true and undoes it with false, so the loop can treat pausing,
    // fading, master volume and suspension alike.
    const std::function<void(bool)> switches[] = {
        [&](bool isOff) { isOff ? audio->pause(channel) : audio->resume(channel); },
        [&](bool isOff) { audio->fade(channel, isOff ? 0 : 1, 50); },
        [&](bool isOff) { audio->setMasterVolume(isOff ? 0 : 1); },
        [&](bool isOff) { audio->setSuspended(isOff); },
    };
    for (const auto& turn : switches) {
        turn(true);
        // Lets the fade of 50 ms, and what is still in the mixer, run out before the silence is
        // measured.
        listen(100);
        EXPECT_LT(peakOf(listen(1000)), 1e-4);
        turn(false);
        EXPECT_GT(peakOf(listen(1000)), 0.05);
    }
}

TEST_F(MixTest, AStreamRecoversFromAStallAndASoundIsHeardOnlyOnce) {
    const Channel channel = audio->play(load("bgm_ikusaba"), {.isLooping = true});
    // Three seconds are rendered while the clock stands still, so `audio` gets no frame in which
    // to feed the stream.
    mixer->render(3 * LoopbackMixer::Rate);
    EXPECT_GT(peakOf(listen(500)), 0.05);
    audio->stop(channel);
    listen(50);

    const Sound swing = load("sword_swing");
    audio->play(swing);
    EXPECT_GT(peakOf(listen(swing.duration() + 50)), 0.02);
    // The swing has been heard to its end, so a sound here would be a second playing.
    EXPECT_LT(peakOf(listen(1000)), 1e-4);
}

} // namespace
} // namespace morvane
