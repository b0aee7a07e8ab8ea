/*
 * Decides which boss is seen and passes hits, defeat and exit on to its figure. `held_` keeps the
 * drawn look of a big boss until that boss is defeated or a small one is called, so a return in
 * between reuses it. `figure_` is null between bosses, and hits are then not shown.
 */
#include "views/battlefield/boss.hpp"

#include "platform/core/random.hpp"
#include "views/battlefield/boss_figure.hpp"
#include "views/battlefield/boss_kinds.hpp"

#include <utility>

namespace morvane {

BossView::BossView(Group& parent, const Context& context) : View(parent, context) {
    at(0, -50);
}

void BossView::appear(EnemyType type) {
    const Look look = chooseLook(type);
    if (figure_)
        return;
    figure_ = &add<BossFigure>(*look.kind, look.variant, type);
    play("boss_appear.mp3");
}

void BossView::loseHp(bool isDefeated) {
    if (isDefeated)
        held_.reset();
    if (!figure_)
        return;
    if (isDefeated)
        figure_->fall();
    else
        figure_->flinch();
}

void BossView::disappear() {
    // The pointer is cleared at once, so a new boss can appear while the old one is still fading.
    if (figure_)
        std::exchange(figure_, nullptr)->leave();
}

BossView::Look BossView::chooseLook(EnemyType type) {
    const auto draw = [this](std::span<const BossKind> kinds, int variants) {
        return Look{&random().pick(kinds), random().between(1, variants)};
    };
    if (type == EnemyType::BossS) {
        held_.reset();
        return draw(smallBossKinds(), SmallBossVariants);
    }
    if (!held_)
        held_ = draw(bigBossKinds(), BigBossVariants);
    return *held_;
}

} // namespace morvane
