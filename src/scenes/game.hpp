#pragma once

#include "platform/display/scene_manager.hpp"
#include "scenes/game/game_views.hpp"

#include <optional>

namespace morvane {

class FightHandlers;
class Fighter;
class RewardHandlers;
class TechniqueHandlers;

// The battle screen, on which the game is played. It holds no state of the game: it keeps the views, runs the
// model's loops while it is shown, and leaves the model's events to the units in game/.
class GameScene final : public Scene {
public:
    static constexpr std::string_view name = "scenes/game";

    // What the dynasty selection has to tell of the rebirth that led there.
    struct Parameters {
        std::optional<int> tenseiCount;
        std::optional<double> jewels;
    };

    GameScene(Group& parent, const Context& context);

    void show(Phase phase) override { phase == Phase::Will ? fill() : start(); }
    void hide(Phase phase) override { phase == Phase::Will ? stop() : empty(); }

    BattleView& battleView() const { return views_.battleView; }

    // For the next showing.
    Parameters parameters;

private:
    void fill();
    void start();
    void stop();
    void empty();

    const Context& context_;
    Fighter& fighter_;
    GameViews views_;
    Group& handlers_;
    Ref<FightHandlers> fight_;
    Ref<RewardHandlers> rewards_;
    Ref<TechniqueHandlers> techniques_;
};

} // namespace morvane
