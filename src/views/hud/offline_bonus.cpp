/*
 * Keeps one Bonus behind the icon until a tap hands it to the bonus popup or straight to the
 * fighter; offer() shows the icon and withdraw() hides it.
 */
#include "views/hud/offline_bonus.hpp"

#include "libraries/display/touch.hpp"
#include "models/amounts.hpp"
#include "models/fighter.hpp"
#include "views/navigator.hpp"

namespace morvane {

OfflineBonusView::OfflineBonusView(Group& parent, const Context& context) : View(parent, context) {
    at(-275, -368).hidden();
    addBeganListener(newImage(*this, "icon_offline_bonus.png"), [this] { take(); });
}

void OfflineBonusView::offer(std::shared_ptr<Bonus> bonus) {
    if (bonus_) {
        // The new bonus absorbs the old one: 100 waiting and 50 offered leave 150.
        bonus->params.amount = keepFinite(bonus->params.amount + bonus_->params.amount);
        bonus->withAd = bonus->withAd || bonus_->withAd;
    }
    bonus_ = std::move(bonus);
    isVisible = true;
}

void OfflineBonusView::withdraw() {
    bonus_.reset();
    isVisible = false;
}

void OfflineBonusView::take() {
    // withdraw() clears bonus_, so this copy keeps the bonus alive for the lines below.
    const std::shared_ptr<Bonus> bonus = bonus_;
    withdraw();
    play("lvup.mp3");
    bonus->origin = BonusOrigin{x, y};
    if (bonus->withAd)
        context.navigator.showBonus(bonus, Modality::Plain);
    else
        context.fighter.obtainBonusContent(*bonus);
}

} // namespace morvane
