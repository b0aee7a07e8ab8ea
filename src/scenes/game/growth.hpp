#pragma once

#include "scenes/game/game_handlers.hpp"

namespace morvane {

// What the player has grown into: levels with the help that they open, achievements, and a dynasty's last
// memory.
class GrowthHandlers : public GameHandlers {
public:
    GrowthHandlers(Group& parent, const Context& context, GameViews& views);

private:
    void onLevelUp();
    void refreshAttention();
    void onMilestone(const AchievementUpdateMilestone& event);
    void onLastIkusaba(Ocho ocho);
};

} // namespace morvane
