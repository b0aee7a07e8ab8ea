#pragma once

#include <string_view>

namespace morvane {

class App;
class Playtest;

// The way back to the battle screen by what a player sees: the buttons that close or go back, the close mark
// of the frontmost popup, the Escape key, and taps that move a dialogue on. Only what a tap would reach is
// pressed, so that a button which lies under another popup is left alone.
class WayBack {
public:
    explicit WayBack(Playtest& game) : game_(game) {}

    // With no overlay, alert or popup over it.
    static bool isOnBattleScreen(App& app);

    // Half a second after each step, for at most this many; false if they ran out first.
    bool follow(int mostSteps = 60);
    // One step of the way, which changes from one step to the next, so that a popup which one of them cannot
    // close yields to another. False if there was nothing to do.
    bool takeStep();

    // Taps the topmost text that reads so, if a tap would reach it.
    bool press(std::string_view text);
    // Whether `press` would find it.
    bool canPress(std::string_view text);

private:
    bool pressWayOut();
    bool tapCloseMark();

    Playtest& game_;
    int step_ = 0;
};

} // namespace morvane
