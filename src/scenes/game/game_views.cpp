/*
 * Builds the battle screen's tree of views in one pass and keeps a reference to each. Most hang
 * from the battle view; a few hang from the scene itself, beside it. The order of construction
 * decides both what lies in front and which views can already serve as parents.
 */
#include "scenes/game/game_views.hpp"

#include "config/config.hpp"
#include "platform/display/shape.hpp"
#include "views/battlefield/back_enemy.hpp"
#include "views/battlefield/battle.hpp"
#include "views/battlefield/bonus.hpp"
#include "views/battlefield/boss.hpp"
#include "views/battlefield/busho.hpp"
#include "views/battlefield/fighter.hpp"
#include "views/battlefield/front_enemy.hpp"
#include "views/effects/floating_lights.hpp"
#include "views/hud/achievement_icon.hpp"
#include "views/hud/boss_buttons.hpp"
#include "views/hud/boss_hp.hpp"
#include "views/hud/crystals.hpp"
#include "views/hud/fighter_hp.hpp"
#include "views/hud/killer_tech_button.hpp"
#include "views/hud/login_bonus.hpp"
#include "views/hud/mp_bar.hpp"
#include "views/hud/multiplay_icon.hpp"
#include "views/hud/offline_bonus.hpp"
#include "views/hud/overwhelm_rate.hpp"
#include "views/hud/owned_lights.hpp"
#include "views/hud/setting_icon.hpp"
#include "views/hud/stage.hpp"
#include "views/hud/upper_telop.hpp"
#include "views/navigator.hpp"
#include "views/popups/popup_tutorial.hpp"
#include "views/story/cut_in.hpp"
#include "views/tab/bottom_tab.hpp"

namespace morvane {

// C++ initialises members in the order of their declaration, whatever the order of this list. So
// battleView must be declared before its children, and bottomTabView before mpBarView, which is
// added to its mpBar. Depth is settled parent by parent: upperTelopView is built last and lies in
// front of its siblings in battleView, yet behind cutInView, which belongs to the scene and was
// added after battleView. The same soldierKind goes to the back and front enemies, so the two rows
// match from the start.
GameViews::GameViews(Group& scene, const Context& context, int soldierKind)
    // clang-format off
    : battleView(scene.add<BattleView>(context, context.fighter)),
      stageInner(scene.add<Group>()),
      backEnemyView(battleView.add<BackEnemyView>(soldierKind)),
      frontEnemyView(battleView.add<FrontEnemyView>(context, soldierKind)),
      bushoView(battleView.add<BushoView>()),
      bossView(battleView.add<BossView>(context)),
      floatingLightsLayerView(battleView.add<FloatingLightsView>(context)),
      floatingCrystalsLayerView(battleView.add<Group>()),
      floatingJewelsLayerView(battleView.add<Group>()),
      fighterView(battleView.add<FighterView>(context)),
      bossHpView(battleView.add<BossHpView>(context)),
      overwhelmRateView(battleView.add<OverwhelmRateView>(context)),
      ownedLightsView(battleView.add<OwnedLightsView>()),
      crystalsView(battleView.add<CrystalsView>()),
      loginBonusView(battleView.add<LoginBonusView>(context)),
      killerTechButtonView(battleView.add<KillerTechButtonView>()),
      bottomTabView(battleView.add<BottomTabView>(context)),
      stageView(battleView.add<StageView>()),
      retryBossView(battleView.add<RetryBossView>(context)),
      quitBossBattleView(battleView.add<QuitBossBattleView>(context)),
      pegionBonusView(battleView.add<BonusView>(context)),
      offlineBonusView(battleView.add<OfflineBonusView>(context)),
      cutInView(scene.add<CutInView>(context)),
      mpBarView(bottomTabView.mpBar.add<MpBarView>()),
      settingIcon(battleView.add<SettingIconView>(context)),
      achievementIconView(battleView.add<AchievementIconView>(context)),
      fighterHpView(battleView.add<FighterHpView>()),
      multiplayIconView(battleView.add<MultiplayIconView>(context)),
      popupTutorial(scene.add<PopupTutorialView>(context, context.fighter)),
      bushoOpenGroup(scene.add<Group>()),
      upperTelopView(battleView.add<UpperTelopView>()) {
    // clang-format on
    Rectangle& cheatView = battleView.add<Rectangle>(50, 50).at(-280, 0);
    // The square is built in every run, after all the other children of battleView, and is visible
    // only when the configuration says debug.
    cheatView.isVisible = context.config.isDebug;
    // The handler keeps a reference to the context, which must therefore outlive the view.
    cheatView.onTap([&context] { context.navigator.showCheat(); });
}

} // namespace morvane
