#pragma once

#include "models/bonus_creator.hpp"
#include "models/bonus_setting.hpp"
#include "models/fighter/unit.hpp"
#include "models/login_bonus.hpp"
#include "models/model_services.hpp"
#include "models/offline_bonus.hpp"
#include "models/phoenix_bonus_creator.hpp"

namespace morvane {

// Everything that gives the player something for nothing, and the granting of it.
class FighterBonuses : public FighterUnit {
public:
    // A bonus without a video is granted at once; one with a video waits for its popup.
    void openBonus(Bonus& bonus);
    void obtainBonusContent(Bonus& bonus);

    void checkDailyBonus();
    void getLoginBonus();

    BonusCreator bonusCreator;
    PhoenixBonusCreator phoenixBonusCreator;
    BonusSetting bonusSetting;
    OfflineBonus offlineBonus;
    LoginBonus loginBonus;

protected:
    FighterBonuses(Fighter& fighter, const ModelServices& services);

private:
    void grant(Bonus& bonus);
    LoginReward grant(LoginReward reward);
};

} // namespace morvane
