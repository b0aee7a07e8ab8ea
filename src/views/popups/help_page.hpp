#pragma once

#include "models/tutorial.hpp"
#include "views/ui/popup.hpp"

namespace morvane {

// One of the nine help topics. Closing it marks the topic as seen and removes the page.
class HelpPage : public Popup {
public:
    HelpPage(Group& parent, const Context& context, Fighter& fighter, TutorialType type);
};

} // namespace morvane
