#pragma once

#include "platform/core/game_clock.hpp"
#include "platform/core/random.hpp"

#include <string_view>

namespace morvane {

class Fighter;
class Playtest;

// Plays the whole game through its screens, from any save that is past the tutorial: it taps the field, uses
// techniques, leafs through the pages, watches or declines videos, reads stories, closes popups, and is
// reborn when a stage holds out too long. Only the shopping goes straight to the model, as the balance tool's
// does.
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
    void browse();
    bool wantsRebirth();

    bool press(std::string_view text);
    float anywhere(float from, float to);

    Playtest& game_;
    Fighter& fighter_;
    Random random_;
    int second_ = 0;
    int stage_ = 0;
    int stageReachedAt_ = 0;
};

} // namespace morvane
