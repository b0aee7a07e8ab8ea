#pragma once

#include "models/event_types.hpp"
#include "views/view.hpp"

namespace morvane {

// The twelve foot soldiers who stand for the current enemy. A hit throws some of them, more and further the
// harder it was, and fresh ones step into their places.
class FrontEnemyView : public View {
public:
    // Soldier types count from 1 to `zakos.KindCount`.
    FrontEnemyView(Group& parent, const Context& context, int type);

    // For the next formation; those on screen keep theirs.
    void changeType(int type) { type_ = type; }
    void appear();
    void disappear();

    void loseHp(Motion motion, bool isCritical, double damage, double maxHp);
    // The whirlwind lifts all who stand, and flings them away.
    void windUp();

    void walk();
    void stopWalking();
    // From the start of its loop, wherever it was halted.
    void flowDust();
    void stopDustFlowing() { dust_.cancelTweens(); }

private:
    int type_;
    Image& dust_;
    Group& formation_;
    std::vector<Group*> rows_; // empty while the soldiers are not shown
};

} // namespace morvane
