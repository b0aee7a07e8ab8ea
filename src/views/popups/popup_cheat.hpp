#pragma once

#include "views/view.hpp"

namespace morvane {

// The debug menu: it reaches any stage, amount or story at once. A command whose field holds no number, or
// one that the game could not bear, does nothing.
class CheatPopup : public View {
public:
    static constexpr std::string_view SceneName = "scenes/popup_cheat";

    CheatPopup(Group& parent, const Context& context);

private:
    void addButton(const Rect& box, std::string label, Color color, Callback action);
    void addNumberRow(float top, std::string label, std::function<void(Fighter&, double)> command);
    void unlockAllBushos();
};

} // namespace morvane
