/*
 * Plays a list of lines over a dark backdrop, one cell at a time. The constructor shows the first
 * line, and each tap on the backdrop goes through a counter that decides whether to wait, show the
 * next line or close.
 */
#include "views/popups/ruler_dialogue.hpp"

#include "platform/display/shape.hpp"
#include "views/hud/tap_filter.hpp"
#include "views/story/cut_in_cell.hpp"

namespace morvane {

namespace {

// In the order of `Ocho`.
constexpr std::array Rulers{"曹操", "孫権", "劉備"};

constexpr Milliseconds DeafTime = 2000;
constexpr Milliseconds CellFadeTime = 300;

} // namespace

RulerDialogue::RulerDialogue(Group& parent, const Context& context, Ocho ocho, std::vector<std::string> lines,
                             Callback onClose)
    : View(parent, context), speaker_(Rulers[static_cast<std::size_t>(ocho)]), lines_(std::move(lines)),
      onClose_(std::move(onClose)) {
    Rectangle& backdrop = add<Rectangle>(W, H, Black).at(CENTER_X, CENTER_Y).faded(0.9F);
    backdrop.swallowInput();
    backdrop.onTap([this] { advance(); });
    // The view is fully visible after 1150 ms, so this filter outlasts the fade-in by 850 ms.
    add<TapFilterView>().timerDelete(DeafTime);
    showLine(0);

    isHitTestable = true;
    faded(0).tween(150).delay(1000).alpha(1);
}

void RulerDialogue::showLine(std::size_t index) {
    if (cell_)
        cell_->tween(CellFadeTime).thenRemove();
    cell_ = newDialogueCell(*this, context, {speaker_, tr(lines_[index])});
}

void RulerDialogue::advance() {
    const std::size_t index = tapCount_++;
    if (index >= lines_.size()) {
        remove();
        if (onClose_)
            onClose_();
    } else if (index > 0) {
        showLine(index);
    }
}

} // namespace morvane
