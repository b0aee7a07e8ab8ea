#pragma once

#include "models/fighter/unit.hpp"
#include "models/ikusaba.hpp"
#include "models/stage.hpp"
#include "models/talk_selector.hpp"

namespace morvane {

// The way through the stages: hits on the current enemy, and all that follows its fall.
class FighterCampaign : public FighterUnit {
public:
    // The hero's hits. They pass the first invulnerable moment of any enemy but a stage boss.
    void damageCurrentEnemy(double damage, Motion motion, bool isCritical);
    void handleEnemyDefeated();
    void goToNextStage();
    void joinOcho(Ocho ocho);

    Ikusabas ikusabas;
    const TalkSelector talkSelector;
    std::shared_ptr<BattleStage> stage; // never null

protected:
    FighterCampaign(Fighter& fighter, ModelHelper& modelHelper);

    // Replaces the stage by one that has no enemy yet.
    void enterStage(int id);

private:
    void dropLights(const Enemy& enemy);
    void clearIkusaba(const Ikusaba& ikusaba);
    void clearStage();
};

} // namespace morvane
