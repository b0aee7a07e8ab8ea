/*
 * Plays the scripted first battle, where damage follows from the current step and the boss's
 * remaining health, not from the fighter's strength. Taps, generals and the killer technique all
 * strike through `dealScriptedDamage`, and events tell the outcome. The step is only read here: it
 * moves on when `updateTutorial` is called from outside.
 */
#include "models/tutorial_fighter.hpp"

namespace morvane {

namespace {

constexpr double TutorialLights = 1e+24;

} // namespace

TutorialFighter::TutorialFighter(const ModelServices& services)
    : Fighter(services, Origin::InitialData),
      enemy(std::make_shared<Enemy>(BOSS_HP, EnemyType::BossL, 0, services)) {
    ocho = Ocho::Gi;
    lights = TutorialLights;
}

void TutorialFighter::levelUpAllBusho() {
    stopBushosAutoAttack();
    for (Busho& busho : bushos)
        unlock(busho);
    startBushosAutoAttack();
}

double TutorialFighter::calcSlashDamage(bool, std::optional<int>) const {
    return level;
}

// Taps in the first step raise `tapCount` alone, and those in the level-up step raise both
// counters. In other steps a tap ends before it draws a motion, deals damage or sends an event.
void TutorialFighter::slash() {
    if (gameTutorialFlow == TutorialFlow::LevelUpFighter)
        ++tapCountAfterLevelUp;
    else if (gameTutorialFlow != TutorialFlow::Begin)
        return;
    const Motion motion = drawSlashMotion();
    const double dealt = dealScriptedDamage(motion);
    ++tapCount;
    dispatchEvent(TutorialFighterSlash{motion, static_cast<int>(tapCount), dealt});
}

void TutorialFighter::levelUp(int) {
    if (gameTutorialFlow != TutorialFlow::LevelUpFighter)
        return;
    // The level is set, not added to, so a second call leaves it where it is.
    level = getLevelUpCost().levelUpTimes;
    dispatchEvent(TutorialFighterLevelUp{level, getLevelUpCost()});
}

void TutorialFighter::levelUpBusho(Busho& busho, int) {
    if (gameTutorialFlow == TutorialFlow::BushoUnlock)
        unlock(busho);
}

void TutorialFighter::levelUpKillerTech(KillerTech& killerTech) {
    if (gameTutorialFlow != TutorialFlow::LevelUpFighter)
        return;
    killerTech.levelUp();
    dispatchEvent(TutorialFighterLevelUpKillerTech{});
}

void TutorialFighter::useKillerTech(KillerTechId, bool) {
    // Whichever technique was asked for, this one is used. Its damage is worked out when the
    // effect ends, so it takes all the boss's health only if the step is `KillerTech` at that
    // moment.
    findKillerTechById(KillerTechId::Chikara).use({.onEndEffect = [this] {
        dealScriptedDamage(Motion::Left);
        dispatchEvent(TutorialFighterUseKillerTech{});
    }});
}

bool TutorialFighter::useLights(double amount) {
    if (amount > lights)
        return false;
    lights -= amount;
    dispatchEvent(TutorialFighterLightsChanged{lights});
    return true;
}

void TutorialFighter::strikeWith(Busho& busho) {
    busho.dispatchEvent(BushoAttack{busho});
    // The attack event goes out in every step, but the damage needs this check: in the
    // `KillerTech` step an unguarded hit would take all the health that is left.
    if (gameTutorialFlow == TutorialFlow::OneBushoAttack || gameTutorialFlow == TutorialFlow::AllBushoUnlock)
        dealScriptedDamage(Motion::None);
}

void TutorialFighter::unlock(Busho& busho) {
    if (!busho.isLocked())
        return;
    busho.levelUp(1);
    if (gameTutorialFlow == TutorialFlow::BushoUnlock)
        dispatchEvent(TutorialFighterUnlockFirstBusho{});
}

// Each step wears the boss down to a floor, and leaves the rest to the steps after it.
double TutorialFighter::calcScriptedDamage() const {
    // `percent` is in hundredths and `floor` is a fraction of full health. The floor is tested
    // before the hit, so the last hit may pass it: with 2 and 0.8, a boss at 81% drops to 79%, and
    // later hits deal 0.
    const auto percentAbove = [this](double percent, double floor) {
        return enemy->hp > BOSS_HP * floor ? BOSS_HP * 0.01 * percent : 0;
    };
    switch (gameTutorialFlow) {
    case TutorialFlow::Begin:
        return BOSS_HP * 0.01;
    case TutorialFlow::OneBushoAttack:
        return percentAbove(2, 0.8);
    case TutorialFlow::AllBushoUnlock:
        return percentAbove(0.2, 0.5);
    case TutorialFlow::LevelUpFighter:
        return percentAbove(2, 0.2);
    case TutorialFlow::KillerTech:
        return enemy->hp;
    default:
        return 0;
    }
}

double TutorialFighter::dealScriptedDamage(Motion motion) {
    const double dealt = calcScriptedDamage();
    enemy->loseHp(dealt, motion, false);
    return dealt;
}

} // namespace morvane
