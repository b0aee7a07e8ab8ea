#pragma once

#include "views/view.hpp"

namespace morvane {

// Opens the achievements, and carries a mark while a reward waits.
class AchievementIconView : public View {
public:
    AchievementIconView(Group& parent, const Context& context);

    void showAttention() { attention_.isVisible = true; }
    void hideAttention() { attention_.isVisible = false; }

private:
    Image& attention_;
};

} // namespace morvane
