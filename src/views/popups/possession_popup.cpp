/*
 * Puts artwork and captions on a popup's card as two groups, the artwork added first. All captions
 * go into the one group, so a single tween can fade them together and leave the artwork as it is.
 */
#include "views/popups/possession_popup.hpp"

#include "platform/display/widgets/alerts.hpp"

namespace morvane {

PossessionPopup::PossessionPopup(Group& parent, const Context& context, const std::string& picture)
    : Popup(parent, context, picture), artwork(card.add<Group>()), captions_(card.add<Group>()) {
    addCloseArea(cornerInset(50), 100);
}

void PossessionPopup::addCaption(Point place, std::string text, const Lettering& lettering) {
    newLabel(captions_, std::move(text), lettering).anchored(0, 0.5F).at(place);
}

void PossessionPopup::addName(float y, std::string_view name, float size) {
    newLabel(captions_, tr(name), {.size = size, .fill = Fill::Yellow1, .maxWidth = 420}).at(0, y);
}

void PossessionPopup::fadeCaptionsLater() {
    captions_.tween(200).alpha(0).delay(2000);
}

// `part` is moved into the answer callback, which outlives this call. Button 0 runs it and then
// hides the overlay; any other button returns early.
void PossessionPopup::askToPart(std::string question, std::vector<std::string> answers, Callback part) {
    const auto onAnswer = [this, part = std::move(part)](std::size_t button) {
        if (button != 0)
            return;
        part();
        hideOverlay();
    };
    keep(context.alerts.show({"", std::move(question), std::move(answers)}, onAnswer));
}

} // namespace morvane
