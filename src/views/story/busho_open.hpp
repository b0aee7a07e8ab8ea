#pragma once

#include "views/view.hpp"

namespace morvane {

class Busho;

// The cinematic that introduces a general: the entrance quote, the banner and the name, then thunder and the
// entrance speech. It starts at once, covers the screen wherever its parent's origin lies, and removes
// itself. The battle's music is turned down meanwhile, and comes back even if the cinematic is cut short.
class BushoOpenView : public View {
public:
    // Either callback may be empty. From `onReveal` on the screen shows again and takes touches, but no taps.
    BushoOpenView(Group& parent, const Context& context, const Busho& busho, Callback onFinish,
                  Callback onReveal);

private:
    Script show(Callback onFinish, Callback onReveal);
    Script showPortrait(Group& stage);
    Script typeName(Group& stage);
    Script strikeThunder(Group& stage);
    Group& addQuote(Group& stage);
    void giveMusicBack();
    void onRemove() override;

    const Busho& busho_;
    Group& blocker_;
    bool isHoldingMusic_ = true;
};

} // namespace morvane
