/*
 * Builds the encyclopedia's frame and swaps what `inner_` holds when the tab changes. A tap on a
 * hit area calls `update`, which lights the tab's strip, empties `inner_` and makes a new view
 * there; `openBusho` does the same but goes on to a general's page. The lit strip is the sole
 * record of the active tab, and `activeTab` reads it back.
 */
#include "views/zukan/popup_zukan.hpp"

#include "libraries/display/touch.hpp"
#include "libraries/format.hpp"
#include "models/fighter.hpp"
#include "views/tab/hint_icon.hpp"
#include "views/zukan/busho.hpp"
#include "views/zukan/story.hpp"

namespace morvane {

namespace {

// The dynasties' tabs come first, in the order of `Ocho`.
constexpr std::array TabKeys{"gi", "go", "shoku", "busho"};
// Must stay the place of "busho" in `TabKeys`; `update` casts the other places straight to `Ocho`.
constexpr std::size_t BushoTab = 3;
constexpr float TabWidth = 130;

} // namespace

ZukanPopup::ZukanPopup(Group& parent, const Context& context)
    : Popup(parent, context, "zukan/popup.png"), inner_(card.add<Group>().at(onCard(0, 0))) {
    newLabel(card, tr("図鑑"), {38, Fill::Yellow1}).at(onCard(CENTER_X, 115));
    addCloseArea(cornerInset(80), 100);
    card.add<HintIconView>(context, context.fighter, TutorialType::Zukan).at(onCard(120, 120));
    for (std::size_t tab = 0; tab < TabKeys.size(); ++tab) {
        tabs_.push_back(
            &newImage(card, formatText("zukan/tab/%s.png", TabKeys[tab])).at(onCard(CENTER_X, 204)));
        newHitArea(card, TabWidth, 100)
            .at(onCard(125 + TabWidth * static_cast<float>(tab), 190))
            .onTap([this, tab] { update(tab); });
    }
    // The initialiser list made `inner_` before the strips and hit areas were added to the card,
    // so it has to be raised above them.
    inner_.toFront();
    update(0);
    popIn();
}

void ZukanPopup::openBusho(const Busho& busho) {
    showTab(BushoTab);
    inner_.removeChildren();
    inner_.add<ZukanBushoView>(context).showBusho(busho);
}

void ZukanPopup::update(std::size_t tab) {
    showTab(tab);
    inner_.removeChildren();
    if (tab == BushoTab)
        inner_.add<ZukanBushoView>(context);
    else
        inner_.add<ZukanStoryView>(context, static_cast<Ocho>(tab));
}

std::size_t ZukanPopup::activeTab() const {
    // If no strip were visible this would give `tabs_.size()`; `update(0)` in the constructor
    // rules that out.
    return static_cast<std::size_t>(
        std::ranges::find_if(tabs_, [](const Image* strip) { return strip->isVisible; }) - tabs_.begin());
}

void ZukanPopup::showTab(std::size_t tab) {
    for (Image* strip : tabs_)
        strip->isVisible = strip == tabs_[tab];
}

} // namespace morvane
