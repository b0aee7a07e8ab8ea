#pragma once

#include "views/view.hpp"

namespace morvane {

class KillerTech;

// The caption that names a technique as it is used or extended. Its parent is the bottom tab bar. Each
// technique has a height of its own, so several can show at once. It slides in and out, and removes itself.
class KillerTechTeropView : public View {
public:
    enum class Occasion { Used, Extended };

    KillerTechTeropView(Group& parent, const Context& context, const KillerTech& killerTech,
                        Occasion occasion);

private:
    Script slide();
};

} // namespace morvane
