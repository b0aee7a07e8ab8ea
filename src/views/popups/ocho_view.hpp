#pragma once

#include "models/ocho.hpp"
#include "views/view.hpp"

namespace morvane {

// The map of the three kingdoms. A tap on a dynasty's seal opens its details, where it can be chosen.
class OchoView : public View {
public:
    using Listener = std::function<void(Ocho)>;

    OchoView(Group& parent, const Context& context, Listener onDecide);

    // The seals' bobbing. It stops them where they are.
    void startAnimation();
    void stopAnimation();

private:
    Listener onDecide_;
    std::vector<Node*> seals_;
};

} // namespace morvane
