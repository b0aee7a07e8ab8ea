#pragma once

#include "config/sheets/sheets.hpp"
#include "models/stage.hpp"
#include "views/hud/enemy_gauge.hpp"

namespace morvane {

// How much of the stage's army is left before its boss comes.
class OverwhelmRateView : public EnemyGauge {
public:
    OverwhelmRateView(Group& parent, const Context& context)
        : EnemyGauge(parent, context, overwhelm_rate_bar_config, "残敵数", Fill::Yellow2) {}

    void update(const BattleStage& stage) {
        setValue(stage.maxRateDamage - stage.totalDamage, stage.maxRateDamage);
    }
    void show() { isVisible = true; }
};

} // namespace morvane
