#pragma once

#include "views/view.hpp"

#include <vector>

namespace morvane {

class Button;
class StoryCellView;
struct Ikusaba;

// Plays a battlefield's story over the whole screen, wherever its parent's origin lies: a flash, the typed
// prologue, the dialogue and the closing quote. It starts at once and removes itself. Whatever was sounding
// is paused for as long as it lives.
class MorvaneStoryView : public View {
public:
    // `onComplete` is called once, at the end or at a skip; never if the story is removed from outside.
    MorvaneStoryView(Group& parent, const Context& context, const Ikusaba& ikusaba, Callback onComplete);

private:
    Script tell();
    Script showPrologue();
    Script showDialogue(Group& inner);
    Script showQuote();
    std::vector<StoryCellView*> addCells(Group& inner);
    Button& addNextButton(Group& parent);
    void flash();
    void complete();
    void onRemove() override;

    const Ikusaba& ikusaba_;
    Callback onComplete_;
    std::vector<Channel> pausedChannels_;
    Group& player_;
    Group& skip_;
    bool isTold_ = false;
};

} // namespace morvane
