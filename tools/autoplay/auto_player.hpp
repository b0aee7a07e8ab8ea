#pragma once

#include "autoplay/way_back.hpp"
#include "platform/core/game_clock.hpp"
#include "platform/core/random.hpp"
#include "platform/display/geometry.hpp"

#include <string_view>

namespace morvane {

class Fighter;
class Playtest;

// Plays the whole game through its screens, from any save that is past the tutorial: it taps the field, uses
// techniques, leafs through the pages, watches or declines videos, reads stories, closes popups, and is
// reborn when a stage holds out too long. It taps only what a tap would reach, and closes what covers the
// field by the way back to the battle screen. Only the shopping goes straight to the model, as the balance
// tool's does; and it calls back a boss that got away when the model's estimate of its damage says that the
// boss can be beaten, as that player does.
class AutoPlayer {
public:
    explicit AutoPlayer(Playtest& game, std::uint64_t seed = 1);

    // In whole seconds, without drawing.
    void play(Seconds duration);

private:
    void playOneSecond();
    bool answerPrompt();
    void chooseDynasty();
    void fight();
    void tapField();
    bool canReachField(Point point);
    void browse();
    bool isBossWorthRetrying() const;
    bool wantsRebirth();

    float anywhere(float from, float to);

    Playtest& game_;
    Fighter& fighter_;
    Random random_;
    WayBack wayBack_;
    int second_ = 0;
    int stage_ = 0;
    int stageReachedAt_ = 0;
};

} // namespace morvane
