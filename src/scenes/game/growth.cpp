/*
 * Turns growth events of the fighter, its generals and its achievements into changes on the battle
 * screen. The constructor sets the achievement icon once and then registers the listeners, and the
 * handlers run only from those. Level-ups of the fighter or of a general and skill unlocks share
 * one handler, which refreshes the tab bar, the character page and the badges. A milestone
 * recomputes the icon's attention mark first and may then raise a telop.
 */
#include "scenes/game/growth.hpp"

#include "libraries/format.hpp"
#include "views/battlefield/busho.hpp"
#include "views/hud/achievement_icon.hpp"
#include "views/hud/achievement_message.hpp"
#include "views/hud/upper_telop.hpp"
#include "views/popups/popup_tutorial.hpp"
#include "views/tab/bottom_tab.hpp"

#include <algorithm>

namespace morvane {
namespace {

constexpr int KillerTechHelpLevel = 100;

} // namespace

GrowthHandlers::GrowthHandlers(Group& parent, const Context& context, GameViews& views)
    : GameHandlers(parent, context, views) {
    // The listeners report later changes only, so a reward that is already waiting has to be
    // marked here.
    refreshAttention();

    listen<FighterLevelUp>(fighter, [this] { onLevelUp(); });
    for (Busho& busho : fighter.bushos) {
        listen<BushoUnlockSkill>(busho, [this] { onLevelUp(); });
        // The lambda refers to the element itself, so fighter.bushos must not move its elements
        // while the listener lives.
        listen<BushoLevelUp>(busho, [this, &views, &busho] {
            views.bushoView.showLevelUpEffect(busho.name);
            onLevelUp();
        });
    }
    for (auto& [id, achievement] : fighter.achievements) {
        listen<AchievementUpdateMilestone>(
            achievement, [this](const AchievementUpdateMilestone& event) { onMilestone(event); });
    }
    listen<FighterOpenLastIkusaba>(
        fighter, [this](const FighterOpenLastIkusaba& event) { onLastIkusaba(event.ocho); });
}

void GrowthHandlers::onLevelUp() {
    // A threshold, not an equality: a jump from 99 to 105 still passes. Later level-ups and skill
    // unlocks pass too, so show is called again each time.
    if (fighter.level >= KillerTechHelpLevel)
        views.popupTutorial.show(TutorialType::KillerTech);
    if (fighter.level >= Fighter::TENSEI_LEVEL)
        views.popupTutorial.show(TutorialType::Tensei);
    views.bottomTabView.updateContents(fighter);
    pages().characters.update();
    refreshBadges();
}

void GrowthHandlers::refreshAttention() {
    // Looks at all achievements, not just the one that changed: collecting one reward must not
    // clear the mark while another waits. With no achievements the result is false and the mark is
    // hidden.
    const bool isRewardWaiting = std::ranges::any_of(fighter.achievements, [](const auto& entry) {
        return entry.second.getCurrentMilestone().canCollectReward();
    });
    if (isRewardWaiting)
        views.achievementIconView.showAttention();
    else
        views.achievementIconView.hideAttention();
}

void GrowthHandlers::onMilestone(const AchievementUpdateMilestone& event) {
    refreshAttention();
    // Comes after the refresh, because an update that leaves nothing to collect may be the one
    // that has to clear the mark.
    if (!event.milestone.canCollectReward())
        return;
    views.upperTelopView.show({.title = tr("実績達成"),
                               .message = getMessage(context.translation, event.achievement, event.milestone),
                               .iconFilename = "achievement/achievement_icon.png"});
}

void GrowthHandlers::onLastIkusaba(Ocho ocho) {
    views.upperTelopView.show(
        {.title = tr("記憶解放"),
         .message = formatText(tr("%sの武将の記憶を全解放した"), tr(getDisplayName(ocho))),
         .iconFilename = formatText("select_ocho/button_%s.png", nameOf(ocho))});
}

} // namespace morvane
