#pragma once

#include "views/ui/popup.hpp"

#include <vector>

namespace morvane {

class Busho;

// The encyclopedia: a tab for the stories of each dynasty, and one for the generals. Only the active tab's
// content exists.
class ZukanPopup : public Popup {
public:
    ZukanPopup(Group& parent, const Context& context);

    // Shows the general's page over the grid, under the generals' tab.
    void openBusho(const Busho& busho);
    // The place of the tab that the strip shows lit: the dynasties in their order, then the generals.
    std::size_t activeTab() const;

private:
    void update(std::size_t tab);
    void showTab(std::size_t tab);

    std::vector<Image*> tabs_;
    Group& inner_; // its origin is the content's
};

} // namespace morvane
