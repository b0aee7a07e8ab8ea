#pragma once

#include "views/view.hpp"

namespace morvane {

// Four pigeons labour in with the chest of lights and drop it. It calls back when the chest has landed, and
// removes itself.
class ItemMuchLightView : public View {
public:
    ItemMuchLightView(Group& parent, const Context& context, Callback onOpen);

private:
    Script deliver(Callback onOpen);
    Script bob();
};

} // namespace morvane
