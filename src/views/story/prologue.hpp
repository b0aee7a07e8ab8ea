#pragma once

#include "views/view.hpp"

namespace morvane {

// The illustrated pages that open a new game. Each types itself out and waits for "次へ". Its parent's origin
// must be the content's.
class PrologueView : public View {
public:
    // `onEnd` is called when the player leaves the last page.
    PrologueView(Group& parent, const Context& context, Callback onEnd);

private:
    Script show(Callback onEnd);
    Script showText(std::string text);
    void showPicture(const std::string& path);

    std::string picturePath_;
    Ref<Image> picture_;
};

} // namespace morvane
