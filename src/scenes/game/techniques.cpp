/*
 * Keeps the MP display, the technique buttons and the effects on the field in step with the killer
 * techniques. The constructor follows each technique through its events, and a change of phase
 * leads to a caption and to the start or end of an effect. An effect runs while the phase is Used,
 * and that is also how tensei and a freshly opened screen find the effects that concern them.
 * Starting and stopping go through one pair of methods, which choose the view by the technique's
 * id.
 */
#include "scenes/game/techniques.hpp"

#include "views/battlefield/back_enemy.hpp"
#include "views/battlefield/busho.hpp"
#include "views/battlefield/fighter.hpp"
#include "views/battlefield/front_enemy.hpp"
#include "views/hud/killer_tech_button.hpp"
#include "views/tab/bottom_tab.hpp"

namespace morvane {

TechniqueHandlers::TechniqueHandlers(Group& parent, const Context& context, GameViews& views)
    : GameHandlers(parent, context, views) {
    refreshMp();

    listen<FighterMpChanged>(fighter, [this] { refreshMp(); });
    listen<FighterTensei>(fighter, [this] {
        // Effects end on entering Recovering, so only techniques still in Used have one left to
        // remove.
        for (const KillerTech& killerTech : fighter.killerTechs) {
            if (killerTech.phase == KillerTechPhase::Used)
                stopEffect(killerTech.id);
        }
    });
    for (KillerTech& killerTech : fighter.killerTechs)
        follow(killerTech);
}

// The constructor does not do this, so the screen has to call it. No caption appears, as nothing
// has just been used.
void TechniqueHandlers::showRunningEffects() {
    for (const KillerTech& killerTech : fighter.killerTechs) {
        if (killerTech.phase == KillerTechPhase::Used)
            startEffect(killerTech.id);
    }
}

void TechniqueHandlers::follow(KillerTech& killerTech) {
    // The result is dereferenced without a test, so the buttons must exist before this object is
    // constructed.
    KillerTechButton& button = *views.killerTechButtonView.findButtonByTechId(killerTech.id);
    // The handler reads the phase from the technique, since this event also announces the move to
    // Recovering.
    listen<KillerTechUsed>(killerTech, [this, &killerTech] { onPhaseChanged(killerTech); });
    listen<KillerTechExtended>(killerTech, [this, &killerTech] {
        showCaption(killerTech, KillerTechTeropView::Occasion::Extended);
    });
    listen<KillerTechUsing>(killerTech, [&button] { button.showRemainingTime(); });
    listen<KillerTechRecovering>(killerTech, [&button] { button.showRemainingTime(); });
    listen<KillerTechLevelUp>(killerTech, [this, &button] {
        // Every level costs more MP than the one before.
        button.changeColor();
        pages().killer_techs.update();
        refreshBadges();
    });
}

void TechniqueHandlers::onPhaseChanged(const KillerTech& killerTech) {
    if (killerTech.phase == KillerTechPhase::Used) {
        showCaption(killerTech, KillerTechTeropView::Occasion::Used);
        startEffect(killerTech.id);
    } else if (killerTech.phase == KillerTechPhase::Recovering) {
        stopEffect(killerTech.id);
    }
    // Runs for any phase, including those that touch no effect.
    refreshMp();
}

void TechniqueHandlers::showCaption(const KillerTech& killerTech, KillerTechTeropView::Occasion occasion) {
    views.bottomTabView.add<KillerTechTeropView>(context, killerTech, occasion);
}

void TechniqueHandlers::startEffect(KillerTechId id) {
    // Gourei shows on the generals; the other techniques show on the fighter.
    if (id == KillerTechId::Gourei)
        return views.bushoView.showGoureiEffect();
    views.fighterView.useKillerTech(id);
    if (id != KillerTechId::Chikara)
        return;
    views.frontEnemyView.windUp();
    BackEnemyView& backRow = views.backEnemyView;
    // The back row fades out, stays hidden and returns: 500 + 1000 + 500 = 2000 in the tween's
    // unit. The return is started from then, so that the two fades do not work on alpha at once.
    backRow.tween(500).alpha(0).then([&backRow] { backRow.tween(500).delay(1000).alpha(1); });
}

// The enemy rows need nothing here, as the back row's alpha returns by itself.
void TechniqueHandlers::stopEffect(KillerTechId id) {
    if (id == KillerTechId::Gourei)
        views.bushoView.removeGoureiEffect();
    else
        views.fighterView.stopKillerTechEffect(id);
}

} // namespace morvane
