#pragma once

#include "views/tab/tab_list.hpp"
#include "views/view.hpp"

namespace morvane {

// What the pages of the bottom tab bar share. A page is hidden when it is built, and never listens to the
// model: the screen tells it when to redraw.
class TabPage : public View {
public:
    TabPage(Group& parent, const Context& context, Fighter& fighter);

protected:
    void playButtonSound() const { play("lvup.mp3"); }
    // A currency's plate in the top strip; gives the text of the amount.
    Text& addTotal(const std::string& picture, Point place);
    // Starts the one timer of the page; false if it is already running.
    bool startTicking(Callback everySecond);
    void stopTicking() { timer_.cancel(); }

    Fighter& fighter;

private:
    Task timer_;
};

} // namespace morvane
