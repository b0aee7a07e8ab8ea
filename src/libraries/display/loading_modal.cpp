/*
 * Builds the loading panel on the display's top group when asked, and fades it out and removes it
 * when it is no longer wanted.
 */
#include "libraries/display/loading_modal.hpp"

#include "config/config.hpp"
#include "libraries/display/touch.hpp"
#include "platform/display/display.hpp"
#include "platform/display/text.hpp"
#include "platform/display/widgets/spinner.hpp"

namespace morvane {

void LoadingModal::showModal() {
    if (modal_)
        return;
    modal_ = display_.top().add<Group>();
    // The blocker belongs to the outer group, not to the panel, so the panel's growth from 0.2
    // does not shrink the area it covers.
    newBlocker(*modal_);

    Group& panel = modal_->add<Group>().scaled(0.2F);
    // The edge keeps the black panel apart from a dark screen.
    panel.add<Rectangle>(350, 250, Black)
        .rounded(5)
        .stroked(Color::bytes(201, 162, 74), 2)
        .at(CENTER_X, CENTER_Y);
    panel.add<Text>("読み込み中...", TextStyle{.fontSize = 30}).at(CENTER_X, CENTER_Y + 80);
    panel.add<Spinner>(100).at(CENTER_X, CENTER_Y - 20);
    panel.tween(300).scale(1).ease(Ease::OutBack);
}

void LoadingModal::hideModal() {
    if (modal_)
        modal_->tween(200).alpha(0).ease(Ease::InBack).thenRemove();
}

} // namespace morvane
