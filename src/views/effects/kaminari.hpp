#pragma once

#include "views/view.hpp"

namespace morvane {

// The lightning and the call to battle that bring a stage boss on. It plays once and removes itself.
class KaminariView : public View {
public:
    KaminariView(Group& parent, const Context& context, Callback onStrike);
};

} // namespace morvane
