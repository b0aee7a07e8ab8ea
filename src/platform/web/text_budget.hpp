#pragma once

#include <algorithm>
#include <string_view>

namespace morvane {

// How much lettering one page or popup from outside may ask for. Every frame has to draw it, and large
// letters cost by their area.
class TextBudget {
public:
    // False, and nothing is spent, if the text no longer fits.
    bool spend(std::string_view text, float fontSize) {
        const float scale = std::max(fontSize / OrdinarySize, 1.0F);
        const float cost = static_cast<float>(text.size()) * scale * scale;
        if (cost > bytesLeft_)
            return false;
        bytesLeft_ -= cost;
        return true;
    }

private:
    static constexpr float OrdinarySize = 24;

    float bytesLeft_ = 30'000; // at the ordinary size
};

} // namespace morvane
