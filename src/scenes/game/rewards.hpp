#pragma once

#include "scenes/game/game_handlers.hpp"

namespace morvane {

// The three currencies: what is found flies to its counter, and what changes shows there. Also the items,
// whose effects arrive the same way.
class RewardHandlers : public GameHandlers {
public:
    RewardHandlers(Group& parent, const Context& context, GameViews& views);

    void flyJewels(double jewels);

private:
    void onFindLights(const FighterFindLights& find);
    void onCrystalsChanged();
    void onUseItem(const FighterUseItem& use);
};

} // namespace morvane
