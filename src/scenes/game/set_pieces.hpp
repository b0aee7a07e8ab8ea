#pragma once

#include "scenes/game/game_handlers.hpp"

namespace morvane {

// What stops the fight for a moment: a general's arrival, banter after a boss, and a battlefield's story.
// With the setting `performance` off, the game goes straight on instead.
class SetPieceHandlers : public GameHandlers {
public:
    SetPieceHandlers(Group& parent, const Context& context, GameViews& views);

private:
    void onUnlock(const Busho& busho);
    void reveal(const Busho& busho);
    void followUpUnlock();
    Script tellStory(const Ikusaba& ikusaba);
    void stopPlay();
    void restartPlay();
    bool isShowingBushoAnim() const { return bushoAnimCount_ > 0; }

    // The next general can be bought before the last one has finished speaking.
    int bushoAnimCount_ = 0;
    Task story_;
};

} // namespace morvane
