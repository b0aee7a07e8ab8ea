#pragma once

#include "views/tab/characters.hpp"
#include "views/tab/equipments.hpp"
#include "views/tab/jingis.hpp"
#include "views/tab/killer_techs.hpp"
#include "views/tab/shop.hpp"

namespace morvane {

// The five pages of one fighter. At most one is visible, and only that one keeps its timer running.
class TabContents : public Group {
public:
    TabContents(Group& parent, const Context& context, Fighter& fighter);

    void show(Tab tab, bool wasPanelUp);
    // Stops the timers, and leaves the pages as visible as they are.
    void rest();

    CharactersPage& characters;
    KillerTechsPage& killer_techs;
    EquipmentsPage& equipments;
    ShopPage& shop;
    JingisPage& jingis;
};

} // namespace morvane
