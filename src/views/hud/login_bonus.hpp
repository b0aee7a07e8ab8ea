#pragma once

#include "models/fighter.hpp"
#include "views/view.hpp"

namespace morvane {

// The badge through which the day's login bonus is collected. The popup tells the player, so it stays hidden.
class LoginBonusView : public View {
public:
    LoginBonusView(Group& parent, const Context& context) : View(parent, context) {
        newImage(*this, "login/badge.png").at(-275, -288).hidden();
    }

    void update() { context.fighter.getLoginBonus(); }
};

} // namespace morvane
