#pragma once

#include "models/enemy.hpp"
#include "views/view.hpp"

namespace morvane {

class BossFigure;
struct BossKind;

// The boss of the current encounter, small or big. Its looks are drawn at random, but a stage boss that ran
// away looks the same when it is called back.
class BossView : public View {
public:
    BossView(Group& parent, const Context& context);

    // Does nothing to the screen while a boss is shown, fallen or not.
    void appear(EnemyType type);
    void loseHp(bool isDefeated);
    void disappear();

private:
    struct Look {
        const BossKind* kind;
        int variant;
    };

    Look chooseLook(EnemyType type);

    std::optional<Look> held_;
    BossFigure* figure_ = nullptr;
};

} // namespace morvane
