#pragma once

#include "platform/display/scene_manager.hpp"

namespace morvane {

class BattleView;
class FirstBattle;
struct Context;

// The screen of the scripted first battle. The battle and its fighter last only while it is shown.
class TutorialScene final : public Scene {
public:
    static constexpr std::string_view name = "scenes/tutorial";

    TutorialScene(Group& parent, const Context& context) : Scene(parent), context_(context) {}

    void show(Phase phase) override;
    void hide(Phase phase) override;
    // Null while the screen is hidden.
    BattleView* battleView() const;

private:
    const Context& context_;
    Ref<FirstBattle> battle_;
};

} // namespace morvane
