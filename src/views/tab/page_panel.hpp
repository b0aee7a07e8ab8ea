#pragma once

#include "views/tab/tab_layout.hpp"
#include "views/view.hpp"

namespace morvane {

// The panel that carries the pages up over the bar. A slide that is under way is never turned round.
class PagePanel : public Group {
public:
    // `deck` is what the open panel covers, and is not drawn meanwhile. `onClose` hears of a touch on the
    // close mark.
    PagePanel(Group& parent, Node& deck, Callback onClose);

    // Opens on that tab, switches to it, or closes if it is the open one.
    void toggle(Tab tab);
    void slideDown();
    // At once, from any state.
    void reset();

    // From the end of a slide up to the end of the next slide down.
    bool isShown() const { return isShown_; }

    Group& pages;
    Group& adButtons;

private:
    void slideUp(Tab tab);

    Node& deck_;
    std::optional<Tab> indexTab_;
    bool isShown_ = false;
};

} // namespace morvane
