/*
 * Drives `Audio` with a sound file and a clock that the tests move by hand, so a minute of play
 * costs no waiting. Each test plays the fixture's sound, runs the clock to a chosen moment and
 * then looks at the channels, the volume or the number of completions. Completions arrive through
 * the clock, so a test must run it before it can see one.
 */
#include "platform/audio/audio.hpp"
#include "support/sandbox.hpp"

#include <gmock/gmock.h>

namespace morvane {
namespace {

using ::testing::ElementsAre;

// The order of the members matters: `files` needs the sandbox, `audio` needs the clock and the
// files, and `sound` is loaded from `audio`.
class AudioTest : public ::testing::Test {
protected:
    testing::Sandbox sandbox;
    Files files{sandbox.folders()};
    GameClock clock;
    Audio audio{clock, files};
    Sound sound = audio.load("res/audios/boss_appear.mp3");
    int completions = 0;
    Callback count = [this] { ++completions; };
};

// The sounds are taken by value, so that they live in the coroutine across its waits. `audio` and
// `played` are references and must outlive it.
Script playInTurn(Audio& audio, std::vector<Sound> sounds, int& played) {
    for (const Sound& sound : sounds) {
        co_await audio.finished(audio.play(sound));
        ++played;
    }
}

TEST_F(AudioTest, ASoundLastsItsLengthOnTheGameClockNotCountingPauses) {
    // The test plays 100 ms before the pause and then `duration - 101`, which has to be a good
    // stretch above zero.
    ASSERT_GT(sound.duration(), 200);
    const Channel channel = audio.play(sound);
    const Handle completion = audio.onComplete(channel, count);
    clock.run(100);
    audio.pause(channel);
    clock.run(60'000);
    EXPECT_TRUE(audio.isActive(channel) && audio.isPaused(channel) && !audio.isPlaying(channel));

    audio.resume(channel);
    // With 100 ms already played, this stops 1 ms before the end, and the 2 ms that follow go past
    // it.
    clock.run(sound.duration() - 101);
    EXPECT_TRUE(audio.isPlaying(channel));
    EXPECT_EQ(completions, 0);
    clock.run(2);
    EXPECT_FALSE(audio.isActive(channel));
    EXPECT_EQ(completions, 1);
}

TEST_F(AudioTest, ReservedChannelsArePlayedOnOnlyWhenNamed) {
    audio.reserveChannels(30);
    // Channels 1 to 30 are reserved, which leaves 31 and 32 for unnamed plays. The third finds
    // none free, and 33 does not exist.
    EXPECT_EQ(audio.play(sound), 31);
    EXPECT_EQ(audio.play(sound), 32);
    EXPECT_EQ(audio.play(sound), NoChannel);
    EXPECT_EQ(audio.play(sound, {.channel = 4}), 4);
    EXPECT_EQ(audio.play(sound, {.channel = 33}), NoChannel);

    audio.pause(31);
    // Channel 31 was paused already, so it is not among those that this call reports.
    EXPECT_THAT(audio.pauseAll(), ElementsAre(4, 32));
    EXPECT_TRUE(audio.isPaused(4));
}

TEST_F(AudioTest, AStoppedOrReplacedSoundCompletesOnceAndNotFromInsideTheCall) {
    const Handle replaced = audio.onComplete(audio.play(sound, {.channel = 1}), count);
    const Handle stopped = audio.onComplete(audio.play(sound, {.channel = 2}), count);
    // A second listener on channel 2, let go before the next frame. It must not count, which makes
    // two completions and not three.
    Handle dropped = audio.onComplete(2, count);
    audio.play(sound, {.channel = 1});
    audio.stop(2);
    dropped = {};
    EXPECT_EQ(completions, 0);
    clock.run(FrameTime);
    EXPECT_EQ(completions, 2);
    clock.run(60'000);
    EXPECT_EQ(completions, 2);
}

TEST_F(AudioTest, ASequenceGoesOnPastMissingAndBrokenSoundsAndFullChannels) {
    std::vector<std::string> started;
    const Handle log = audio.onStarted([&](const std::string& name) { started.push_back(name); });
    int played = 0;
    Handle script =
        playInTurn(audio, {audio.load("none.mp3"), audio.load(".gitignore"), sound}, played).start();
    // The two unplayable sounds end almost at once, so the third is now about to end.
    clock.run(sound.duration() - 1);
    EXPECT_EQ(played, 2);
    clock.run(2);
    EXPECT_EQ(played, 3);
    EXPECT_THAT(files.missing(), ElementsAre(".gitignore", "none.mp3"));

    // With no channel free to unnamed plays, `finished` is given `NoChannel` and must still let
    // the script go on.
    audio.reserveChannels(ChannelCount);
    script = playInTurn(audio, {sound}, played).start();
    clock.run(FrameTime);
    EXPECT_EQ(played, 4);
    EXPECT_THAT(started, ElementsAre(sound.name()));
}

TEST_F(AudioTest, FadesRunOnWhilePausedAndTakeOverFromEachOther) {
    const Channel channel = audio.play(sound, {.isLooping = true, .volume = 0});
    audio.fade(channel, 0.8F, 1000);
    audio.pause(channel);
    clock.run(500);
    EXPECT_NEAR(audio.volume(channel), 0.4, 1e-5);
    // The first fade has reached 0.4, half of 0.8. The second starts from there, so half way to
    // 0.2 it stands at 0.3.
    audio.fade(channel, 0.2F, 1000);
    clock.run(500);
    EXPECT_NEAR(audio.volume(channel), 0.3, 1e-5);
    clock.run(5000);
    EXPECT_NEAR(audio.volume(channel), 0.2, 1e-5);
}

TEST_F(AudioTest, AFadeOutStopsItsOwnSoundOnlyAndLeavesTheChannelAtFullVolume) {
    const Channel channel = audio.play(sound, {.isLooping = true});
    audio.fadeOut(channel, 800);
    clock.run(799);
    EXPECT_LT(audio.volume(channel), 0.01);
    clock.run(1);
    // The last millisecond stopped the sound and freed the channel, so an unnamed play gets it
    // again.
    ASSERT_EQ(audio.play(sound, {.isLooping = true}), channel);
    EXPECT_EQ(audio.volume(channel), 1);

    audio.fadeOut(channel, 800);
    // A new sound takes the channel in the middle of the fade, whose end must not stop it.
    audio.play(sound, {.channel = channel, .isLooping = true});
    clock.run(60'000);
    EXPECT_TRUE(audio.isPlaying(channel));
}

} // namespace
} // namespace morvane
