#pragma once

#include "game/game_test.hpp"

namespace morvane::testing {

// Takes a fresh install through its first run as a player would: by what is on screen, and by touches alone.
class FirstRunTest : public GameTest {
protected:
    // From the start of the game to the battle screen, with the ruler's greeting still to be read.
    void playToBattleScreen();

    // The same in its stages, each of which begins where the one before ends.
    void readPrologue();
    void playToFirstUnlock();
    void playToDynastySelection();
    void chooseWei();

    // Waits for each of that many lines of the guide, and taps it away.
    void hearGuide(int lines);
    void slash(int times);

private:
    // Presses the guide's copy of a control, which must lie exactly on a real one with the arrow above it.
    template <class Control>
    void pressCopyOf();
};

} // namespace morvane::testing
