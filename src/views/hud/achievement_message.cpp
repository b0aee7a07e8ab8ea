/*
 * Builds an achievement's progress text by picking a template by id, translating it and filling in
 * the current and the wanted value.
 */
#include "views/hud/achievement_message.hpp"

#include "libraries/format.hpp"
#include "models/achievement.hpp"
#include "models/translation.hpp"

#include <array>

namespace morvane {
namespace {

// In the order of the ids.
constexpr std::array Messages{
    "主人公のレベルが%s/%sに到達", "光を合計%s/%s個取得",
    "武将を%s/%s人解放",           "武将のレベルの合計が%s/%sに到達",
    "武将の合計DPSが%s/%sに到達",  "タップ回数が%s/%s回に到達",
    "必殺技%s/%s回使用",           "伝書鳩のボーナスを%s/%s回取得",
    "ステージ%s/%sに到達",         "転生回数が%s/%s回に到達",
    "英傑石を合計%s/%s個取得",     "神器を%s/%s個所持",
    "動画広告を%s/%s回視聴",       "歩兵を%s/%s回倒す",
    "ボスを%s/%s回倒す",           "ストーリー解放を%s/%s回クリア",
};
// Stops the build when an id is added without a message. It compares the counts only, so the order
// must be kept by hand.
static_assert(Messages.size() == EnumNames<AchievementId>.size());

} // namespace

std::string getMessage(const Translation& translation, const Achievement& achievement,
                       const Milestone& milestone) {
    // Translated before the numbers go in, so one entry serves every value.
    return formatText(translation.get(Messages[static_cast<std::size_t>(achievement.id)]),
                      formatNumber(achievement.currentValue), formatNumber(milestone.value));
}

} // namespace morvane
