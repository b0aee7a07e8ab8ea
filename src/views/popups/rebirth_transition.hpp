#pragma once

#include "views/view.hpp"

namespace morvane {

// Carries out a rebirth and leads through a white screen to the dynasty selection. It outlives the screen
// that it starts on, so it belongs in the display's top layer; until it removes itself it swallows all input.
class RebirthTransition : public View {
public:
    // With ceremony there is a pause first, and lights stream in from all sides.
    enum class Style { Plain, Ceremony };

    // `jewels` is what the player has been promised, and what the next battle screen flies in.
    RebirthTransition(Group& parent, const Context& context, double jewels, Style style);

private:
    Script perform(double jewels, Style style);
    void gatherLights();
    Point pickPlaceOutside(int side) const;
};

} // namespace morvane
