#pragma once

#include "models/event_types.hpp"

namespace morvane {

// The events that the fighter dispatches. Those of the objects it owns are in events.hpp.

// ---- Fighting

struct FighterSlash {
    static constexpr std::string_view name = "fighter-slash";
    Motion motion;
    double damage;
    double enemyMaxHp;
};

struct FighterDpsUpdated {
    static constexpr std::string_view name = "fighter-dps-updated";
    double fighterDamage;
    double bushoDamage;
    double sumDamage;
};

struct FighterKillerTechChikara {
    static constexpr std::string_view name = "fighter-killer-tech-chikara";
    double damage;
};

struct FighterGoToNewStage {
    static constexpr std::string_view name = "fighter-go-to-new-stage";
    BattleStage& stage;
};

// The fighter waits on the fallen boss until a listener calls `goToNextStage`.
struct FighterKilledBossInIkusaba {
    static constexpr std::string_view name = "fighter-killed-boss-in-ikusaba";
    const Ikusaba& ikusaba;
};

struct FighterOpenLastIkusaba {
    static constexpr std::string_view name = "fighter-open-last-ikusaba";
    Ocho ocho;
};

struct FighterHearTalk {
    static constexpr std::string_view name = "fighter-hear-talk";
    const std::vector<TalkLine>& talkLines;
};

// ---- Currencies, level and MP

// Nothing is credited yet: whoever shows the lights arriving calls `claim`, never `obtainLights`.
struct FighterFindLights {
    static constexpr std::string_view name = "fighter-find-lights";
    LightSource source;
    double lights;
    bool isTenTimes = false;
    std::optional<BonusOrigin> origin;
    Claim claim;
};

struct FighterLightsChanged {
    static constexpr std::string_view name = "fighter-lights-changed";
    double lights;
    std::optional<double> diff; // only after a credit
};

// Credited by `claim`, like lights.
struct FighterFindCrystals {
    static constexpr std::string_view name = "fighter-find-crystals";
    double crystals;
    CrystalReason reason;
    Claim claim;
};

struct FighterCrystalsChanged {
    static constexpr std::string_view name = "fighter-crystals-changed";
    double crystals;
};

struct FighterCrystalsChangedFailure {
    static constexpr std::string_view name = "fighter-crystals-changed-failure";
};

struct FighterJewelsChanged {
    static constexpr std::string_view name = "fighter-jewels-changed";
    double jewels;
};

struct FighterObtainJewels {
    static constexpr std::string_view name = "fighter-obtain-jewels";
    double jewels; // the new total
    JewelSource how;
};

struct FighterLevelUp {
    static constexpr std::string_view name = "fighter-level-up";
    int level;
    double nextCost; // the lights just paid
};

struct FighterMpChanged {
    static constexpr std::string_view name = "fighter-mp-changed";
    double mp;
};

// ---- Belongings

struct FighterObtainItem {
    static constexpr std::string_view name = "fighter-obtainItem";
    Item& item;
};

// For the items that act once. `execute` credits the chest's `lightAmount`, fells the enemy or fills MP.
struct FighterUseItem {
    static constexpr std::string_view name = "fighter-use-item";
    Item& item;
    double lightAmount;
    Claim execute;
};

struct FighterObtainEquipment {
    static constexpr std::string_view name = "fighter-obtain-equipment";
    Equipment equipment;
};

// Paid for, but not owned until a listener calls `obtainEquipment`.
struct FighterPurchaseEquipment {
    static constexpr std::string_view name = "fighter-purchase-equipment";
    Equipment equipment;
};

struct FighterSellEquipment {
    static constexpr std::string_view name = "fighter-sell-equipment";
    Equipment equipment;
};

struct FighterEquip {
    static constexpr std::string_view name = "fighter-equip";
    Equipment equipment;
};

struct FighterDiscoverJingi {
    static constexpr std::string_view name = "fighter-discover-jingi";
    Jingi& jingi;
};

struct FighterLevelUpJingi {
    static constexpr std::string_view name = "fighter-level-up-jingi";
    Jingi& jingi;
};

struct FighterSalvageJingi {
    static constexpr std::string_view name = "fighter-salvage-jingi";
    Jingi& jingi;
};

// ---- Rebirth and gifts

// Before anything has changed.
struct FighterTensei {
    static constexpr std::string_view name = "fighter-tensei";
};

struct FighterJoinOcho {
    static constexpr std::string_view name = "fighter-join-ocho";
};

// An MP bonus; `execute` fills MP.
struct FighterObtainBonus {
    static constexpr std::string_view name = "fighter-obtain-bonus";
    std::shared_ptr<Bonus> bonus;
    Claim execute;
};

struct FighterCheckDailyBonus {
    static constexpr std::string_view name = "fighter-checkDailyBonus";
};

struct FighterGetLoginBonus {
    static constexpr std::string_view name = "fighter-getLoginBonus";
    std::vector<LoginReward> bonuses;
    int loginBonusCollectNum;
};

} // namespace morvane
