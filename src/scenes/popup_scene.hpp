#pragma once

#include "platform/display/scene_manager.hpp"

namespace morvane {

// An overlay that holds one popup and needs nothing else. The popup names it, with
// `static constexpr std::string_view SceneName`.
template <class PopupView>
class PopupScene final : public Scene {
public:
    static constexpr std::string_view name = PopupView::SceneName;

    template <class... Arguments>
    explicit PopupScene(Group& parent, Arguments&&... arguments) : Scene(parent) {
        add<PopupView>(std::forward<Arguments>(arguments)...);
    }
};

} // namespace morvane
