#pragma once

#include "models/claim.hpp"
#include "models/equipment.hpp"

namespace morvane {

// What the payloads of the events are made of.

class Achievement;
class Bonus;
class Busho;
class Enemy;
class Item;
class Jingi;
class KillerTech;
class BattleStage;
struct Ikusaba;
struct Milestone;
struct Skill;
struct TalkLine;

// The first four are the hero's slashes. `None` is technique 1 and the kill item, `Random` a general's
// strike.
enum class Motion { Left, Right, UpperLeft, UpperRight, None, Random };
template <>
inline constexpr auto EnumNames<Motion> =
    std::array{"left", "right", "upper_left", "upper_right", "none", "random"};

enum class LightSource {
    EnemyZako,
    EnemyBoss,
    EnemyIkusabaBoss,
    KillerTech,
    PegionBonus,
    PhoenixBonus,
    OfflineBonus
};

// `None` is a sharing reward, a bonus code or the cheat menu.
enum class CrystalReason { None, LoginBonus, Bonus, SellEquipment, Achievement };
template <>
inline constexpr auto EnumNames<CrystalReason> =
    std::array{"nil", "login_bonus", "bonus", "sell_equipment", "achievement"};

enum class JewelSource { None, Tensei, Salvage };
enum class CountDownPhase { Start, Counting };

// Where on the battle view a bonus was touched.
struct BonusOrigin {
    float x = 0;
    float y = 0;
};

enum class ItemId { Swipe = 1, Lights, Kill, MulDamage, MpRecover };

enum class LoginRewardKind { Light, Crystals, Item, Equipment };

struct LoginReward {
    LoginRewardKind name;
    double value; // lights, crystals, the item's id, or 1 piece of equipment
};

} // namespace morvane
