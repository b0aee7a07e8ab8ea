#pragma once

#include "platform/display/scene_manager.hpp"
#include "scenes/game/game_handlers.hpp"

namespace morvane {

// Equipment and sacred treasures. The phoenix delivers one find at a time, and others wait their turn. A
// find is the fighter's before its delivery begins, so cutting one short loses only the show.
class DeliveryHandlers : public GameHandlers {
public:
    DeliveryHandlers(Group& parent, const Context& context, GameViews& views);

private:
    Script deliverJingi(Jingi& jingi);
    Script deliverEquipment(Equipment equipment, Claim wear);
    Script fly();
    void hideSoon(const Ref<Scene>& popup);
    void onEquip(const Equipment& equipment);

    bool isDelivering_ = false;
};

} // namespace morvane
