#pragma once

#include "models/event_types.hpp"

namespace morvane {

// The events of the objects that the fighter owns; its own are in fighter_events.hpp. A stage or an enemy in
// a payload is good for the length of the dispatch. Generals, techniques, items, treasures, achievements and
// battlefields stay where they are for as long as the fighter lives.

// ---- The stage and its enemy

struct StageCreateNextEnemy {
    static constexpr std::string_view name = "stage-create-next-enemy";
    BattleStage& stage;
};

struct StageOverwhelmRateChanged {
    static constexpr std::string_view name = "stage-overwhelm-rate-changed";
    int overwhelmRate;
    BattleStage& stage;
};

struct EnemyLoseHp {
    static constexpr std::string_view name = "enemy-loseHp";
    double damage;
    Motion motion;
    bool isCritical;
    Enemy& enemy;
    bool isDefeated;
};

struct BossCountDown {
    static constexpr std::string_view name = "boss-count-down";
    CountDownPhase phase;
    double timeLeft;
    double timeMax;
    bool force = false;
};

struct EnemyRunAway {
    static constexpr std::string_view name = "enemy-run-away";
    Enemy& enemy;
};

// ---- A killer technique

// At every change of phase.
struct KillerTechUsed {
    static constexpr std::string_view name = "killer-tech-used";
    KillerTech& killerTech;
};

struct KillerTechUsing {
    static constexpr std::string_view name = "killer-tech-using";
    KillerTech& killerTech;
};

struct KillerTechRecovering {
    static constexpr std::string_view name = "killer-tech-recovering";
    KillerTech& killerTech;
};

struct KillerTechExtended {
    static constexpr std::string_view name = "killer-tech-extended";
    KillerTech& killerTech;
};

struct KillerTechLevelUp {
    static constexpr std::string_view name = "killer-tech-level-up";
    KillerTechId killerTechId;
    int level;
    bool isUnlocked;
};

struct KillerTechIsReset {
    static constexpr std::string_view name = "killer-tech-is-reset";
    KillerTech& killerTech;
};

// ---- A general

struct BushoIsUnlocked {
    static constexpr std::string_view name = "busho-is-unlocked";
    Busho& busho;
};

struct BushoLevelUp {
    static constexpr std::string_view name = "busho-level-up";
    Busho& busho;
    int level;
    double nextCost;
    bool isUnlocked;
};

struct BushoUnlockSkill {
    static constexpr std::string_view name = "busho-unlock-skill";
    const Skill& skill;
    int bushoId;
};

struct BushoAttack {
    static constexpr std::string_view name = "busho-attack";
    Busho& busho;
};

struct BushoIsReset {
    static constexpr std::string_view name = "busho-is-reset";
    Busho& busho;
};

// ---- An item, an achievement

struct ItemIsUsed {
    static constexpr std::string_view name = "item-is-used";
    Item& item;
    ItemId itemId;
};

struct ItemCharge {
    static constexpr std::string_view name = "item-charge";
    Item& item;
    ItemId itemId;
};

struct AchievementUpdateValue {
    static constexpr std::string_view name = "achievement-update-value";
    Achievement& achievement;
};

// For every milestone crossed, and when a reward is collected.
struct AchievementUpdateMilestone {
    static constexpr std::string_view name = "achievement-update-milestone";
    Achievement& achievement;
    const Milestone& milestone;
};

// ---- The spawners, a bonus, the offline earnings

struct BonusCreatorCreateBonus {
    static constexpr std::string_view name = "bonus-creator-create-bonus";
    std::shared_ptr<Bonus> bonus;
};

struct PhoenixBonusCreatorCreateBonus {
    static constexpr std::string_view name = "phoenix_bonus_creator-create-bonus";
    std::shared_ptr<Bonus> bonus;
};

struct BonusIsOpened {
    static constexpr std::string_view name = "bonus-is-opened";
    std::shared_ptr<Bonus> bonus;
};

struct BonusDisappear {
    static constexpr std::string_view name = "bonus-disappear";
    std::shared_ptr<Bonus> bonus;
};

struct OfflineBonusGetLights {
    static constexpr std::string_view name = "offline-bonus-get-lights";
    std::shared_ptr<Bonus> bonus;
};

} // namespace morvane
