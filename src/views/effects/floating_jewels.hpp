#pragma once

#include "views/view.hpp"

namespace morvane {

// A panel with the fighter's jewels slides in, `jewels` of them fly to it, and it slides out again. It starts
// at once, and credits nothing: the jewels are the fighter's already.
class FloatingJewelsView : public View {
public:
    FloatingJewelsView(Group& parent, const Context& context, double jewels);

private:
    Script show(double jewels);
};

} // namespace morvane
