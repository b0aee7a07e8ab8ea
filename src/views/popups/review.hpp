#pragma once

#include "views/ui/popup.hpp"

namespace morvane {

// Asks the player for a review. It is no overlay: it lies in its parent until one of its buttons is tapped.
class ReviewPopup : public Popup {
public:
    // Shows nothing to a player who has already gone to write one.
    static void ask(Group& parent, const Context& context);

    ReviewPopup(Group& parent, const Context& context);

private:
    void addReviewButton();
    void leaveFor(const std::string& page);
};

} // namespace morvane
