/*
 * Gives the tab pages their hidden start, their currency plates and their one timer.
 */
#include "views/tab/tab_page.hpp"

namespace morvane {

TabPage::TabPage(Group& parent, const Context& context, Fighter& fighter)
    : View(parent, context), fighter(fighter) {
    isVisible = false;
}

Text& TabPage::addTotal(const std::string& picture, Point place) {
    Group& plate = add<Group>().at(place);
    newImage(plate, picture);
    return newLabel(plate, "", {.size = 20, .face = Face::Brush, .maxWidth = 104}).at(25, 2);
}

bool TabPage::startTicking(Callback everySecond) {
    // A second start keeps the running timer and its callback, and drops the new one. After
    // stopTicking a start succeeds again.
    if (timer_.isActive())
        return false;
    timer_ = every(1000, std::move(everySecond));
    return true;
}

} // namespace morvane
