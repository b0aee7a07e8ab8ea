#pragma once

#include <string>

namespace morvane {

class Jingi;
class Translation;
struct Equipment;

// What a piece of equipment raises: "魏の武将ダメージアップ".
std::string nameEffect(const Translation& translation, const Equipment& equipment);
// The same with its amount: "魏の武将ダメージアップ×1.6", "クリティカル発生率(%)アップ+1.03".
std::string describeEffect(const Translation& translation, const Equipment& equipment);

// A treasure's description, filled in for that level.
std::string describeEffect(const Translation& translation, const Jingi& jingi, int level);
// A damage bonus as the player reads it: 0.5 is "50%".
std::string formatJingiPower(double damageBonus);

} // namespace morvane
