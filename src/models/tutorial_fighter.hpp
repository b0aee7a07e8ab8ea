#pragma once

#include "models/fighter.hpp"

namespace morvane {

// The steps of the first battle, in the order they come.
enum class TutorialFlow { Begin, BushoUnlock, OneBushoAttack, AllBushoUnlock, LevelUpFighter, KillerTech };

struct TutorialFighterSlash {
    static constexpr std::string_view name = "tutorialFighter-slash";
    Motion motion;
    int count;
    double damage;
};

struct TutorialFighterLevelUp {
    static constexpr std::string_view name = "tutorialFighter-level-up";
    int level;
    LevelUpQuote nextCost;
};

struct TutorialFighterLightsChanged {
    static constexpr std::string_view name = "tutorialFighter-lights-changed";
    double lights;
};

struct TutorialFighterUnlockFirstBusho {
    static constexpr std::string_view name = "tutorialFighter-unlock-first-busho";
};

struct TutorialFighterLevelUpKillerTech {
    static constexpr std::string_view name = "tutorialFighter-levelUpKillerTech";
};

struct TutorialFighterUseKillerTech {
    static constexpr std::string_view name = "tutorialFighter-useKillerTech";
};

// The fighter of the scripted first battle. It is a whole fighter, so the battle's views work on it
// unchanged, but it starts from the initial data, is never saved, and fights `enemy` rather than its stage:
// each hit takes the share of the boss that the current step calls for, and input that belongs to another
// step does nothing.
class TutorialFighter final : public Fighter {
public:
    static constexpr double BOSS_HP = 1.23e+100;
    static constexpr int TAP_LIMIT = 10;
    static constexpr int TAP_LIMIT_AFTER_LEVEL_UP = 15;

    explicit TutorialFighter(const ModelServices& services);

    void updateTutorial(TutorialFlow step) { gameTutorialFlow = step; }
    void levelUpAllBusho();
    static LevelUpQuote getLevelUpCost() { return {10'000'000'000, 1000}; }

    double calcSlashDamage(bool isCritical = false, std::optional<int> atLevel = {}) const override;
    void slash() override;
    void levelUp(int times = 1) override;
    void levelUpBusho(Busho& busho, int times = 1) override;
    void levelUpKillerTech(KillerTech& killerTech) override;
    void useKillerTech(KillerTechId id, bool isFree = false) override;
    bool useLights(double amount) override;
    void save() override {}

    TutorialFlow gameTutorialFlow = TutorialFlow::Begin;
    int tapCountAfterLevelUp = 0;
    const std::shared_ptr<Enemy> enemy;

private:
    void strikeWith(Busho& busho) override;
    void unlock(Busho& busho);
    double calcScriptedDamage() const;
    double dealScriptedDamage(Motion motion);
};

} // namespace morvane
