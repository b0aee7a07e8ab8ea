#pragma once

#include "platform/display/widgets/alerts.hpp"

namespace morvane {

// One alert on screen: a lacquer plate with a gold edge, over a veil that takes all input.
class AlertDialog : public Group {
public:
    AlertDialog(Group& parent, const Alert& alert, std::string font, Alerts::Listener onAnswer);

private:
    // Each lays its part out from `top` down, and returns where the next begins.
    float addTitle(Group& plate, const std::string& title, float top);
    float addMessage(Group& plate, const std::string& message, float top);
    float addButtons(Group& plate, const std::vector<std::string>& labels, float top);

    void addButton(Group& plate, const Rect& box, const std::vector<std::string>& labels, std::size_t index);

    std::string font_;
    Alerts::Listener onAnswer_;
};

} // namespace morvane
