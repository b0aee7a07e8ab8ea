/*
 * Gathers references to the battle screen's views, so that the scene and its units can share them
 * without searching the tree.
 */
#pragma once

namespace morvane {

// References need no complete type, so declarations are enough here; a source file includes the
// headers of just the views it uses.
class AchievementIconView;
class BackEnemyView;
class BattleView;
class BonusView;
class BossHpView;
class BossView;
class BottomTabView;
class BushoView;
class CrystalsView;
class CutInView;
class FighterHpView;
class FighterView;
class FloatingLightsView;
class FrontEnemyView;
class Group;
class KillerTechButtonView;
class LoginBonusView;
class MpBarView;
class MultiplayIconView;
class OfflineBonusView;
class OverwhelmRateView;
class OwnedLightsView;
class PopupTutorialView;
class QuitBossBattleView;
class RetryBossView;
class SettingIconView;
class StageView;
class UpperTelopView;
struct Context;

// The views that the battle screen keeps for the whole run. They are built in the order they are declared
// in, so within one parent a later one lies in front.
struct GameViews {
    GameViews(Group& scene, const Context& context, int soldierKind);

    // Declared first, because it is the parent of most of the others.
    BattleView& battleView;
    // A child of the scene, not of battleView, which is handed it when the scenery changes.
    Group& stageInner;
    BackEnemyView& backEnemyView;
    FrontEnemyView& frontEnemyView;
    BushoView& bushoView;
    BossView& bossView;
    // This layer and the next two come between the enemies and the fighter, so what floats in them
    // passes in front of the former and behind the latter.
    FloatingLightsView& floatingLightsLayerView;
    Group& floatingCrystalsLayerView;
    Group& floatingJewelsLayerView;
    FighterView& fighterView;
    BossHpView& bossHpView;
    OverwhelmRateView& overwhelmRateView;
    OwnedLightsView& ownedLightsView;
    CrystalsView& crystalsView;
    LoginBonusView& loginBonusView;
    KillerTechButtonView& killerTechButtonView;
    BottomTabView& bottomTabView;
    StageView& stageView;
    RetryBossView& retryBossView;
    QuitBossBattleView& quitBossBattleView;
    BonusView& pegionBonusView;
    OfflineBonusView& offlineBonusView;
    CutInView& cutInView;
    // Sits inside bottomTabView, so it must stay declared after it.
    MpBarView& mpBarView;
    SettingIconView& settingIcon;
    AchievementIconView& achievementIconView;
    FighterHpView& fighterHpView;
    MultiplayIconView& multiplayIconView;
    PopupTutorialView& popupTutorial;
    Group& bushoOpenGroup;
    UpperTelopView& upperTelopView;
};

} // namespace morvane
