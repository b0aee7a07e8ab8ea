#pragma once

#include "config/sheets/sheets.hpp"
#include "views/hud/enemy_gauge.hpp"

namespace morvane {

// The HP of the stage boss.
class BossHpView : public EnemyGauge {
public:
    BossHpView(Group& parent, const Context& context)
        : EnemyGauge(parent, context, hp_bar_config, "ボスHP", Fill::Plain) {}

    void show(double hp, double maxHp) {
        isVisible = true;
        setValue(hp, maxHp);
    }
};

} // namespace morvane
