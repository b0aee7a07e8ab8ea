#pragma once

#include "platform/display/group.hpp"

namespace morvane {

class ProgressBar;
class Text;

// The stage boss's time limit, drawn as the hero's HP. Its parent is the battle view.
class FighterHpView : public Group {
public:
    explicit FighterHpView(Group& parent);

    void show(double timeLeft, double timeMax);
    // As if the boss had struck: the battle view jolts and flashes red.
    void update(double timeLeft, double timeMax);
    void hide() { isVisible = false; }

private:
    void setTime(double timeLeft, double timeMax);

    ProgressBar& bar_;
    Text& time_;
};

} // namespace morvane
