/*
 * Gives a sound the first idle channel from 7 up to `ReservedAudioChannels`, and returns without
 * playing it when none is idle.
 */
#include "libraries/audio/audio.hpp"

#include "config/config.hpp"

namespace morvane {

namespace {

constexpr int MusicChannels = 6;

} // namespace

void playIfChannelAvailable(Audio& audio, const Sound& sound) {
    for (Channel channel = MusicChannels + 1; channel <= ReservedAudioChannels; ++channel) {
        if (!audio.isActive(channel)) {
            audio.play(sound, {.channel = channel});
            return;
        }
    }
}

} // namespace morvane
