#pragma once

#include "views/zukan/zukan_tab.hpp"

namespace morvane {

class Busho;

// The encyclopedia's grid of generals, and the page of each one who has ever been unlocked.
class ZukanBushoView : public ZukanTab {
public:
    ZukanBushoView(Group& parent, const Context& context);

    void showBusho(const Busho& busho);

private:
    Image& addIcon(Group& grid, const Busho& busho);
    void replay(const Busho& busho);
};

} // namespace morvane
