#pragma once

#include "views/view.hpp"

namespace morvane {

// The caption with which a general's memory floods in. It calls back when it has swollen over the screen, and
// removes itself.
class NarrationView : public View {
public:
    NarrationView(Group& parent, const Context& context, const std::string& busho, Callback onDone);

private:
    Script narrate(Node& text, Callback onDone);
};

} // namespace morvane
