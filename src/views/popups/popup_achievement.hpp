#pragma once

#include "views/ui/popup.hpp"

namespace morvane {

class Achievement;

// Every achievement with its milestones and the present that collects a reward. The game runs on beneath it,
// so the rows follow each milestone that is reached.
class AchievementPopup : public Popup {
public:
    static constexpr std::string_view SceneName = "scenes/popup_achievement";

    AchievementPopup(Group& parent, const Context& context);

private:
    void drawRow(Group& row, Achievement& achievement);
    void addPresent(Group& row, Achievement& achievement);
};

} // namespace morvane
