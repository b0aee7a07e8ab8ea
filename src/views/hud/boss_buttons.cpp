/*
 * Builds two buttons through one helper, alike in place and size, that ask the fighter's stage to
 * leave the boss or bring it back.
 */
#include "views/hud/boss_buttons.hpp"

#include "models/fighter.hpp"
#include "views/ui/button.hpp"

namespace morvane {
namespace {

void addBossButton(Group& parent, const std::string& picture, Fill fill, std::string label, Callback action) {
    const ButtonLook look{picture, {32, fill}, {0, -1}};
    // Acts as the touch begins, without waiting for the release.
    parent.add<Button>(look, std::move(label))
        .at(240, -450)
        .scaled(0.85F)
        .onPress(std::move(action), Trigger::Began);
}

} // namespace

QuitBossBattleView::QuitBossBattleView(Group& parent, const Context& context) : View(parent, context) {
    // Holds the fighter and looks up the stage at the press, so it acts on whichever stage is
    // current by then.
    addBossButton(*this, "btn/blue_tiny.png", Fill::Plain, tr("戦闘離脱"),
                  [&fighter = context.fighter] { fighter.stage->quitBossBattleAndCreateNextEnemy(); });
}

RetryBossView::RetryBossView(Group& parent, const Context& context) : View(parent, context) {
    addBossButton(*this, "btn/red_tiny.png", Fill::Yellow2, tr("戦闘再開"),
                  [&fighter = context.fighter] { fighter.stage->recreateBoss(); });
}

} // namespace morvane
