#pragma once

#include "scenes/game/game_handlers.hpp"

namespace morvane {

// What the player is given: the bonuses of the pigeon and the phoenix, the offline earnings and the login
// bonus.
class BonusHandlers : public GameHandlers {
public:
    BonusHandlers(Group& parent, const Context& context, GameViews& views);

private:
    void onNewBonus(const std::shared_ptr<Bonus>& bonus);
    void onBonusOpened(const std::shared_ptr<Bonus>& bonus);
};

} // namespace morvane
