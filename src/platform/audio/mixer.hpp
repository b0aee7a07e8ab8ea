#pragma once

#include "platform/audio/sound.hpp"

namespace morvane {

// Channels are numbered from 1.
using Channel = int;

inline constexpr Channel NoChannel = 0;
inline constexpr int ChannelCount = 32;

// What makes the channels heard. It only obeys: `Audio` decides when a sound has ended, and never asks.
class Mixer {
public:
    virtual ~Mixer() = default;

    // Replaces whatever the channel plays.
    virtual void play(Channel channel, const Sound& sound, bool isLooping) = 0;
    virtual void stop(Channel channel) = 0;
    virtual void setPaused(Channel channel, bool isPaused) = 0;
    virtual void setVolume(Channel channel, float volume) = 0;
    virtual void setMasterVolume(float volume) = 0;
    // While it is suspended the mixer is silent and idle, and every channel keeps its place.
    virtual void setSuspended(bool isSuspended) = 0;
    // Once a frame, to keep the streams fed.
    virtual void update() = 0;
};

} // namespace morvane
