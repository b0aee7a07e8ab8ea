#pragma once

#include "models/ocho.hpp"
#include "views/view.hpp"

namespace morvane {

// A dynasty's ruler speaks a few lines over a darkened screen, and the player taps through them. It comes
// up in the middle of frantic tapping, so it is deaf at first and lets the first tap after that pass too.
class RulerDialogue : public View {
public:
    // Its parent's origin is the content's. It removes itself, and then calls `onClose`.
    RulerDialogue(Group& parent, const Context& context, Ocho ocho, std::vector<std::string> lines,
                  Callback onClose);

private:
    void showLine(std::size_t index);
    void advance();

    std::string speaker_;
    std::vector<std::string> lines_;
    Callback onClose_;
    std::size_t tapCount_ = 0;
    Ref<Group> cell_;
};

} // namespace morvane
