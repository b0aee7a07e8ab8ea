#pragma once

#include "platform/display/group.hpp"

#include <map>

namespace morvane {

enum class Phase { Will, Did };

// A screen or an overlay. Its constructor and destructor are its creation and its end, and it names itself
// with `static constexpr std::string_view name`. Its origin is the top left corner of the content.
class Scene : public Group {
public:
    explicit Scene(Group& parent) : Group(parent) {}

    virtual void show(Phase /*phase*/) {}
    virtual void hide(Phase /*phase*/) {}
};

// A modal overlay keeps every touch from the screen below; a plain one lets through what it does not swallow.
enum class Modality { Plain, Modal };

// Shows one screen, with at most one overlay above it. Screens are built once and kept; an overlay is built
// at each opening and removed when it is hidden. Every change has taken place by the time its call returns.
class SceneManager {
public:
    explicit SceneManager(Display& display);

    // The screen of that type, built from the arguments if this is the first time.
    template <class T, class... Arguments>
    T& screen(Arguments&&... arguments) {
        if (T* known = find<T>())
            return *known;
        T& built = screens_.add<T>(std::forward<Arguments>(arguments)...);
        built.isVisible = false;
        byName_.emplace(T::name, built);
        return built;
    }

    template <class T>
    T* find() const {
        const auto found = byName_.find(T::name);
        return found == byName_.end() ? nullptr : static_cast<T*>(found->second.get());
    }

    // Hides the overlay and the current screen, even if it is this one, and shows this one.
    void gotoScene(Scene& screen);
    Handle onSceneShown(Callback listener) { return sceneShown_.connect(std::move(listener)); }

    // Replaces any other overlay.
    template <class T, class... Arguments>
    Ref<T> showOverlay(Modality modality, Arguments&&... arguments) {
        T& overlay = openLayer(modality).add<T>(std::forward<Arguments>(arguments)...);
        present(overlay, T::name);
        return overlay;
    }

    // While it fades, the overlay is already out of reach and no longer counts as shown.
    void hideOverlay(Milliseconds fadeTime = 0);

    Scene* overlay() const { return overlay_.get(); }
    // Empty when there is none.
    std::string_view sceneName() const;
    std::string_view overlayName() const { return overlay_ ? overlayName_ : std::string_view(); }

private:
    Group& openLayer(Modality modality);
    void present(Scene& overlay, std::string_view name);
    void finishHiding();

    Group& screens_;
    Group& overlays_;
    std::map<std::string_view, Ref<Scene>> byName_;
    Ref<Scene> current_;
    Ref<Scene> overlay_;
    Ref<Scene> leaving_;
    std::string_view overlayName_;
    Signal<> sceneShown_;
};

} // namespace morvane
