#pragma once

#include "libraries/event_dispatcher.hpp"
#include "models/events.hpp"
#include "models/jingi_props.hpp"
#include "models/levels.hpp"
#include "models/unknown_fields.hpp"

namespace morvane {

struct Skill {
    int unlockLevel = 0;
    bool isLocked = true;
    SkillEffect effect;
    double unlockCost = 0; // follows from the general's price

    void describe(RecordFields& fields);
};

struct BushoRecord {
    static constexpr std::string_view FILE_NAME = "bushos.json";

    int id = 0;
    std::string name;
    Ocho ocho = Ocho::Gi;
    bool limited = false; // joins only a fighter of the same dynasty
    int level = 0;
    double unlockCost = 0;
    int unlockOrder = 0;
    double damageMagnification = 1;
    bool isCollected = false;
    std::string appear;
    std::string introduction;
    std::string tojo;
    std::vector<Skill> skills;
    BushoJingiProps jingiProps;
    double magnificationByKillerTech = 1;
    UnknownFields unknown;

    void describe(RecordFields& fields);
};

// A general: bought and raised with lights, and striking once a second from then on.
class Busho : public BushoRecord, public EventDispatcher {
public:
    explicit Busho(BushoRecord record);

    // The name without the dynasty that tells two namesakes apart.
    static std::string getDisplayName(std::string_view name);

    bool isLocked() const { return level == 0; }
    bool canUnlock(std::optional<Ocho> fighterOcho) const { return !limited || fighterOcho == ocho; }

    // While the general is locked, any number of levels costs `unlockCost`.
    double getLevelUpCostFrom(int times, int fromLevel) const;
    LevelUpQuote getMaxLevelUpTimesAndCost(int times, double budget) const;
    DamageBoost getNextDamageBoost() const { return findNextDamageBoost(level); }
    // One strike. The boost is that of the current level, also when another level is asked about.
    double calcDamage(double magnification = 1, int jingiCount = 0, std::optional<int> atLevel = {}) const;

    const Skill* getUnlockableSkill() const;
    std::vector<const Skill*> getUnlockedSkills() const;

    // A locked general goes to level 1 whatever `times` is.
    void levelUp(int times);
    void unlockSkill(const Skill& skill);
    void attack(BattleStage& stage, double magnification, int jingiCount);
    void reset();

private:
    double calcPrice(int times, int fromLevel) const;
};

} // namespace morvane
