#pragma once

#include "platform/audio/audio.hpp"

namespace morvane {

// For sounds that come many times a second. They share the reserved channels that the music leaves, and one
// that finds them all active is dropped, so they never crowd out anything else.
void playIfChannelAvailable(Audio& audio, const Sound& sound);

} // namespace morvane
