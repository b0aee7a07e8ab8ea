#pragma once

#include "views/view.hpp"

namespace morvane {

// The phoenix that delivers a find over a darkened field. It calls back when its box has burst, and removes
// itself right after, so a `Ref` to it tells whether a delivery is showing.
class FastPegionView : public View {
public:
    FastPegionView(Group& parent, const Context& context, Callback onArrive);

private:
    Script deliver(Callback onArrive);
    void onRemove() override;

    Ref<Node> shade_;
};

} // namespace morvane
