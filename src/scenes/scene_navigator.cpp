#include "scenes/scene_navigator.hpp"

#include "scenes/game.hpp"
#include "scenes/popup_scene.hpp"
#include "scenes/tutorial.hpp"
#include "scenes/zukan.hpp"
#include "views/story/tutorial.hpp"

namespace morvane {

template <class PopupView, class... Arguments>
Ref<Scene> SceneNavigator::showPopup(Modality modality, Arguments&&... arguments) {
    const auto overlay = context_.scenes.showOverlay<PopupScene<PopupView>>(
        modality, context_, std::forward<Arguments>(arguments)...);
    return overlay ? Ref<Scene>(*overlay) : Ref<Scene>();
}

void SceneNavigator::gotoGame(std::optional<int> tenseiCount, std::optional<double> jewels) {
    GameScene& game = context_.scenes.screen<GameScene>(context_);
    game.parameters = {tenseiCount, jewels};
    context_.scenes.gotoScene(game);
}

void SceneNavigator::gotoSelectOcho(std::optional<double>) {}

void SceneNavigator::gotoTutorial() {
    context_.scenes.gotoScene(context_.scenes.screen<TutorialScene>(context_));
}

void SceneNavigator::showPrologue(Group& top) {
    top.add<TutorialView>(context_).showPrologue([this] { gotoTutorial(); });
}

void SceneNavigator::showLogin(const FighterGetLoginBonus&) {}

void SceneNavigator::showBonus(std::shared_ptr<Bonus>, Modality) {}

void SceneNavigator::showHouju(std::shared_ptr<Bonus>) {}

Ref<Scene> SceneNavigator::showJingi(Jingi&, bool) {
    return {};
}

Ref<Scene> SceneNavigator::showFoundEquipment(const Equipment&) {
    return {};
}

void SceneNavigator::showOwnedEquipment(const Equipment&, Callback) {}

void SceneNavigator::showBusho(Busho&, double) {}

void SceneNavigator::showZukan(Busho* busho) {
    context_.scenes.showOverlay<ZukanScene>(Modality::Modal, context_, busho);
}

void SceneNavigator::showAchievements() {}

void SceneNavigator::showSetting() {}

void SceneNavigator::showFighter() {}

void SceneNavigator::showTensei() {}

void SceneNavigator::showCheat() {}

BattleView* SceneNavigator::battleView() const {
    if (const GameScene* game = context_.scenes.find<GameScene>())
        return &game->battleView();
    const auto* tutorial = context_.scenes.find<TutorialScene>();
    return tutorial ? tutorial->battleView() : nullptr;
}

} // namespace morvane
