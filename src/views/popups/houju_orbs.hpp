#pragma once

#include "views/view.hpp"

namespace morvane {

// The phoenix's orbs in their five slots, and the set pieces of winning one and of completing the set. Its
// origin is the centre of the screen.
class HoujuOrbsView : public View {
public:
    static constexpr int OrbCount = 5;

    // Orbs 1 to `houjuNumber`, the last of them still hidden.
    HoujuOrbsView(Group& parent, const Context& context, int houjuNumber);

    bool isFullSet() const { return orbs_.size() == OrbCount; }
    // Drops the newest orb into its slot.
    Script dropNewest();
    // Lights it up, for as long as the fanfare lasts.
    Script flashNewest();
    // Ends as the five orbs vanish.
    Script celebrate();

private:
    Script proclaim();
    Script burst();
    Image& flash(Group& parent, Point place, float fromScale);

    std::vector<Image*> orbs_;
};

} // namespace morvane
