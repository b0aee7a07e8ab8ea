#pragma once

#include "models/tutorial.hpp"
#include "views/view.hpp"

namespace morvane {

// The small help icon beside a feature. It opens the feature's topic above the whole display, even one that
// the player has already read.
class HintIconView : public View {
public:
    HintIconView(Group& parent, const Context& context, Fighter& fighter, TutorialType type);
};

} // namespace morvane
