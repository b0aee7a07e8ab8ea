#pragma once

#include "platform/audio/mixer.hpp"

namespace morvane {

// The mixer of the default sound device. The device opens on a thread of its own, and while there is none the
// mixer is silent and keeps looking for one.
std::unique_ptr<Mixer> openDeviceMixer();

// The same mixer with no device behind it: the mix is taken out by hand, as fast as one likes.
class LoopbackMixer : public Mixer {
public:
    static constexpr int Rate = 44100;

    // Null when the sound library cannot do it.
    static std::unique_ptr<LoopbackMixer> open();

    // The next frames of the mix, left and right in turn. Full scale is 1, and nothing is cut off at it.
    virtual std::vector<float> render(int frames) = 0;
};

} // namespace morvane
