/*
 * Starts sixteen effects with no time passing between them, to see which channels they take:
 * fifteen fill 7 to 21, and the last starts nothing.
 */
#include "libraries/audio/audio.hpp"
#include "support/sandbox.hpp"

#include <gtest/gtest.h>

namespace morvane {
namespace {

TEST(EffectChannels, TheLowestFreeOneIsTakenAndASixteenthSoundIsDropped) {
    const testing::Sandbox sandbox;
    Files files(sandbox.folders());
    GameClock clock;
    Audio audio(clock, files);
    const Sound swing = audio.load("res/audios/sword_swing.mp3");
    int started = 0;
    const Handle log = audio.onStarted([&](const std::string&) { ++started; });

    for (int tap = 0; tap < 16; ++tap)
        playIfChannelAvailable(audio, swing);
    EXPECT_EQ(started, 15);
    for (Channel channel = 1; channel <= ChannelCount; ++channel)
        EXPECT_EQ(audio.isActive(channel), channel >= 7 && channel <= 21) << channel;

    // Channel 15 is freed first, yet the next sound goes to 9: the number decides, not the order
    // of stopping.
    audio.stop(15);
    audio.stop(9);
    playIfChannelAvailable(audio, swing);
    EXPECT_TRUE(audio.isActive(9));
    EXPECT_FALSE(audio.isActive(15));
}

} // namespace
} // namespace morvane
