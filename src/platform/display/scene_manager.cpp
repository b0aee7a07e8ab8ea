/*
 * Switches screens and overlays, calling each scene's hooks before and after the change. A hidden
 * overlay moves from `overlay_` to `leaving_` and stays there while it fades; finishHiding then
 * removes its layer, when the fade ends or as soon as another hide is asked for. Hooks may call
 * back into the manager, so members are updated before hooks run and tested again afterwards.
 */
#include "platform/display/scene_manager.hpp"

#include "platform/display/display.hpp"
#include "platform/display/shape.hpp"

#include <utility>

namespace morvane {

SceneManager::SceneManager(Display& display)
    : screens_(display.scenes().add<Group>()), overlays_(display.scenes().add<Group>()) {}

void SceneManager::gotoScene(Scene& screen) {
    hideOverlay();
    if (const auto previous = std::exchange(current_, {})) {
        previous->hide(Phase::Will);
        previous->isVisible = false;
        previous->hide(Phase::Did);
    }
    current_ = screen;
    screen.show(Phase::Will);
    screen.isVisible = true;
    screen.show(Phase::Did);
    sceneShown_.emit();
}

void SceneManager::hideOverlay(Milliseconds fadeTime) {
    finishHiding();
    if (!overlay_)
        return;
    // The local Ref is tested after the hook, which may itself have finished the hiding or removed
    // the scene.
    const Ref<Scene> leaving = leaving_ = std::exchange(overlay_, {});
    leaving->hide(Phase::Will);
    if (!leaving || fadeTime <= 0) {
        finishHiding();
        return;
    }
    Group& layer = *leaving->parent();
    layer.isInert = true;
    layer.tween(fadeTime).alpha(0).then([this] { finishHiding(); });
}

std::string_view SceneManager::sceneName() const {
    for (const auto& [name, screen] : byName_) {
        // Without the first test, an emptied Ref would match an empty `current_` and name a screen
        // that is not shown.
        if (screen && screen.get() == current_.get())
            return name;
    }
    return {};
}

// The group that holds one overlay, and the blocker behind it if it is modal.
Group& SceneManager::openLayer(Modality modality) {
    // Loops because a hide hook may open another overlay.
    while (overlay_ || leaving_)
        hideOverlay();
    overlays_.removeChildren();
    Group& layer = overlays_.add<Group>();
    if (modality == Modality::Modal) {
        const Rect content = layer.display().content();
        layer.add<Rectangle>(content.width(), content.height(), Transparent)
            .at(content.center())
            .swallowInput();
    }
    return layer;
}

void SceneManager::present(Scene& overlay, std::string_view name) {
    overlay_ = overlay;
    overlayName_ = name;
    overlay.show(Phase::Will);
    // The first hook may have hidden or replaced this overlay, which then gets no second call.
    if (overlay_.get() == &overlay)
        overlay.show(Phase::Did);
}

void SceneManager::finishHiding() {
    // Emptied first, so a nested call from the hook finds nothing left to finish.
    if (const auto leaving = std::exchange(leaving_, {})) {
        Group& layer = *leaving->parent();
        leaving->hide(Phase::Did);
        layer.remove();
    }
}

} // namespace morvane
