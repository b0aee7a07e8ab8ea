#pragma once

#include "models/talk_selector.hpp"
#include "views/view.hpp"

namespace morvane {

struct CutInOptions {
    int index = 0; // in a batch; each cell comes in a while after the one before
    bool isStaying = false;
    bool isSilent = false;
};

// One speech panel near the top of the screen: a general's face, name and line, with the battle cry. It fades
// in and, unless it is to stay, out again. The line is shown as it is; the panel holds two rows of
// fourteen characters.
class CutInCellView : public View {
public:
    CutInCellView(Group& parent, const Context& context, const TalkLine& line, CutInOptions options = {});

private:
    Script show(std::string speaker, CutInOptions options);
    Script hide();

    Group& words_;
};

// A silent cell that stays, in the middle of the screen. The parent's origin must be the content's.
CutInCellView& newDialogueCell(Group& parent, const Context& context, const TalkLine& line);

// The pictures that every cell shows. Holding them spares the next cell the wait for their decoding.
std::vector<std::shared_ptr<Texture>> loadCutInPictures(Display& display);

// What a general says on being revealed, above everything else.
void showEntranceLine(Display& display, const Context& context, const Busho& busho);

} // namespace morvane
