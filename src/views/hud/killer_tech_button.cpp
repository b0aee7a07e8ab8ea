/*
 * Lays out a row of technique buttons and keeps their look in step with the fighter. Buttons do
 * not watch the models: changeColor and showRemainingTime read them afresh, and must be called
 * again after a change. A tap obeys the answer that the last changeColor stored.
 */
#include "views/hud/killer_tech_button.hpp"

#include "config/sheets/sheets.hpp"
#include "libraries/format.hpp"
#include "models/fighter.hpp"
#include "views/hud/mp_lettering.hpp"
#include "views/view.hpp"

namespace morvane {
namespace {

constexpr float RowTop = 268;
constexpr float ButtonPitch = 122;
constexpr Color DisabledTint = Color::bytes(100, 100, 100);

} // namespace

KillerTechButton::KillerTechButton(Group& parent, Fighter& fighter, const KillerTech& killerTech)
    : Chained(parent), techId(killerTech.id), fighter_(fighter), killerTech_(killerTech),
      picture_(add<Image>(killer_tech_button_config.frame(display(), killerTech.name))),
      cost_(newMpLabel(*this, 18).at(0, picture_.height() / 2 + 10)), panel_(add<Group>().hidden()),
      effectVeil_(newImage(panel_, "tab/using_killer_tech.png")),
      recoveryVeil_(newImage(panel_, "tab/recovery_killer_tech.png")),
      caption_(newLabel(panel_, "", {15, Fill::Yellow1}).at(0, -20)),
      time_(newLabel(panel_, "", {.size = 20, .face = Face::Brush, .maxWidth = 92}).at(0, 10)) {
    y = picture_.height() / 2;
    picture_.swallowInput();
    // The check sits inside the handler, so a greyed button still takes the touch but does nothing
    // with it.
    picture_.onTap([this] {
        if (isEnabled_)
            fighter_.useKillerTech(techId);
    });
    // Gives the button its first tint, cost and enabled state, which would otherwise stay false.
    changeColor();
}

void KillerTechButton::changeColor() {
    const double cost = killerTech_.getCostMp();
    // Iyashi can be used only against the last enemy; the other techniques pass this test at any
    // time.
    const bool hasTarget = techId != KillerTechId::Iyashi || fighter_.stage->isLastEnemy();
    // All three must hold: the technique is ready, it has a target, and the MP covers the cost.
    // Exactly enough MP will do.
    isEnabled_ = killerTech_.canUse() && hasTarget && fighter_.hasMpMoreThanOrEqualTo(cost);
    picture_.tint = isEnabled_ ? White : DisabledTint;
    cost_.setText(plainNumber(cost));
    cost_.isVisible = !killerTech_.isLocked();
}

void KillerTechButton::showRemainingTime() {
    const bool isInEffect = killerTech_.phase == KillerTechPhase::Used;
    // One countdown serves two phases: the effect while the technique is in use, the recovery in
    // any other.
    const Milliseconds left =
        isInEffect ? killerTech_.currentEffectDuration : killerTech_.currentRecoverDuration;
    // Hides the veils and both texts with it, so their settings below do not matter at zero.
    panel_.isVisible = left > 0;
    effectVeil_.isVisible = isInEffect;
    recoveryVeil_.isVisible = !isInEffect;
    caption_.setText(isInEffect ? "効果中" : "次まで");
    time_.setText(changeSeconds(left / 1000));
}

KillerTechButtonView::KillerTechButtonView(Group& parent) : Group(parent) {
    at(0, RowTop);
}

void KillerTechButtonView::createButtons(Fighter& fighter) {
    // Centres the row on x = 0. Five buttons start at -122 * 4 / 2 = -244 and go on to -122, 0,
    // 122 and 244.
    float place = -ButtonPitch * static_cast<float>(fighter.killerTechs.size() - 1) / 2;
    // Each button keeps a reference to its technique, so the row must be removed before the
    // fighter's techniques go. Calling this twice without removeButtons would double the row.
    for (const KillerTech& killerTech : fighter.killerTechs) {
        add<KillerTechButton>(fighter, killerTech).x = place;
        place += ButtonPitch;
    }
}

KillerTechButton* KillerTechButtonView::findButtonByTechId(KillerTechId id) const {
    for (std::size_t i = 0; i < numChildren(); ++i) {
        // button() casts the child without a check, so nothing but technique buttons may be added
        // to this row.
        if (button(i).techId == id)
            return &button(i);
    }
    return nullptr;
}

void KillerTechButtonView::changeColor() {
    for (std::size_t i = 0; i < numChildren(); ++i)
        button(i).changeColor();
}

} // namespace morvane
