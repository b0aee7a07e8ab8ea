#pragma once

#include "views/view.hpp"

namespace morvane {

// Holds what the battle screen shows only now and then: the effects of the techniques and the items, the
// lightning that brings a boss on, and a few pictures that come up in a fight. Soon after it comes it loads
// them, one a frame so that the loading is not felt either, each as a hidden node of its own; so the first
// use of each waits for no file and no picture.
class PreloadsView final : public View {
public:
    using Piece = void (*)(Group& holder);

    PreloadsView(Group& parent, const Context& context);

private:
    std::size_t loaded_ = 0;
    Task loading_;
};

} // namespace morvane
