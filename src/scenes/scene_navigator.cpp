/*
 * Opens the scene or popup behind each navigation request, by way of the scene manager in the
 * context. Full screens are fetched first, given their parameters and then shown, while popups go
 * through one template that wraps them in an overlay scene. The context is passed along each time,
 * so whatever is opened can navigate further through the same object.
 */
#include "scenes/scene_navigator.hpp"

#include "scenes/game.hpp"
#include "scenes/popup_scene.hpp"
#include "scenes/select_ocho.hpp"
#include "scenes/tutorial.hpp"
#include "scenes/zukan.hpp"
#include "views/popups/popup_achievement.hpp"
#include "views/popups/popup_bonus.hpp"
#include "views/popups/popup_busho.hpp"
#include "views/popups/popup_cheat.hpp"
#include "views/popups/popup_equipment.hpp"
#include "views/popups/popup_fighter.hpp"
#include "views/popups/popup_houju.hpp"
#include "views/popups/popup_jingi.hpp"
#include "views/popups/popup_login.hpp"
#include "views/popups/popup_setting.hpp"
#include "views/popups/tensei.hpp"
#include "views/story/tutorial.hpp"

namespace morvane {

// Puts the context in front of the popup's own arguments: showJingi(jingi, true) adds a JingiPopup
// with context_, jingi and true. The definition can stay here because the methods below are what
// instantiates it.
template <class PopupView, class... Arguments>
Ref<Scene> SceneNavigator::showPopup(Modality modality, Arguments&&... arguments) {
    const auto overlay = context_.scenes.showOverlay<PopupScene<PopupView>>(
        modality, context_, std::forward<Arguments>(arguments)...);
    // The manager may give no overlay; the caller then gets an empty Ref and has to test it before
    // use.
    return overlay ? Ref<Scene>(*overlay) : Ref<Scene>();
}

void SceneNavigator::gotoGame(std::optional<int> tenseiCount, std::optional<double> jewels) {
    GameScene& game = context_.scenes.screen<GameScene>(context_);
    // Set before the switch, so that the screen finds them when it is shown. Both are replaced
    // together, so an empty optional clears a value left by an earlier visit.
    game.parameters = {tenseiCount, jewels};
    context_.scenes.gotoScene(game);
}

void SceneNavigator::gotoSelectOcho(std::optional<double> jewels) {
    auto& screen = context_.scenes.screen<SelectOchoScene>(context_);
    // SelectOchoScene does not use the jewels itself: it hands them to gotoGame once a dynasty is
    // joined.
    screen.jewels = jewels;
    context_.scenes.gotoScene(screen);
}

void SceneNavigator::gotoTutorial() {
    context_.scenes.gotoScene(context_.scenes.screen<TutorialScene>(context_));
}

// Adds the prologue to the given group instead of switching scenes; the tutorial opens when the
// prologue calls back. The callback holds this, so the navigator must outlive it.
void SceneNavigator::showPrologue(Group& top) {
    top.add<TutorialView>(context_).showPrologue([this] { gotoTutorial(); });
}

void SceneNavigator::showLogin(const FighterGetLoginBonus& event) {
    showPopup<LoginPopup>(Modality::Modal, event);
}

void SceneNavigator::showBonus(std::shared_ptr<Bonus> bonus, Modality modality) {
    showPopup<BonusPopup>(modality, std::move(bonus));
}

void SceneNavigator::showHouju(std::shared_ptr<Bonus> bonus) {
    showPopup<HoujuPopup>(Modality::Modal, std::move(bonus));
}

Ref<Scene> SceneNavigator::showJingi(Jingi& jingi, bool isAutoDestroy) {
    return showPopup<JingiPopup>(Modality::Modal, jingi, isAutoDestroy);
}

Ref<Scene> SceneNavigator::showFoundEquipment(const Equipment& equipment) {
    return showPopup<EquipmentPopup>(Modality::Modal, equipment);
}

void SceneNavigator::showOwnedEquipment(const Equipment& equipment, Callback onSold) {
    // The same popup as for a found piece; here it also receives the callback for a sale.
    showPopup<EquipmentPopup>(Modality::Modal, equipment, std::move(onSold));
}

void SceneNavigator::showBusho(Busho& busho, double maxLights) {
    showPopup<BushoPopup>(Modality::Modal, busho, maxLights);
}

void SceneNavigator::showZukan(Busho* busho) {
    // ZukanScene is a scene of its own, not a popup, so it bypasses showPopup.
    context_.scenes.showOverlay<ZukanScene>(Modality::Modal, context_, busho);
}

void SceneNavigator::showAchievements() {
    showPopup<AchievementPopup>(Modality::Modal);
}

void SceneNavigator::showSetting() {
    showPopup<SettingPopup>(Modality::Plain);
}

void SceneNavigator::showFighter() {
    showPopup<FighterPopup>(Modality::Plain);
}

void SceneNavigator::showTensei() {
    showPopup<TenseiPopup>(Modality::Plain);
}

void SceneNavigator::showCheat() {
    showPopup<CheatPopup>(Modality::Modal);
}

// Prefers the game's field over the tutorial's. The result is null when neither scene is found,
// and also while the tutorial scene holds no battle, so callers must test it.
BattleView* SceneNavigator::battleView() const {
    if (const GameScene* game = context_.scenes.find<GameScene>())
        return &game->battleView();
    const auto* tutorial = context_.scenes.find<TutorialScene>();
    return tutorial ? tutorial->battleView() : nullptr;
}

} // namespace morvane
