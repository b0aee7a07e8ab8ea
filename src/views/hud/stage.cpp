/*
 * Writes the current stage number between smaller ones for the stages before and after it.
 */
#include "views/hud/stage.hpp"

#include "libraries/format.hpp"
#include "views/ui/label.hpp"
#include "views/view.hpp"

namespace morvane {
namespace {

constexpr Lettering Current{.size = 40, .fill = Fill::Yellow1, .face = Face::Brush, .maxWidth = 84};
constexpr Lettering Neighbour{.size = 22, .fill = Fill::Silver1, .face = Face::Brush, .maxWidth = 56};

} // namespace

StageView::StageView(Group& parent)
    : Group(parent), previous_(newLabel(*this, "", Neighbour).at(-85, 0)),
      current_(newLabel(*this, "", Current)), next_(newLabel(*this, "", Neighbour).at(85, 0)) {
    at(0, -525);
    // Created after the labels, so it has to be sent behind them.
    newImage(*this, "stage_icon.png").toBack();
}

void StageView::update(int stageId) {
    previous_.setText(stageId > 1 ? plainNumber(stageId - 1) : "");
    current_.setText(plainNumber(stageId));
    // Adding 1.0 makes the sum a double, so the largest int doesn't overflow.
    next_.setText(plainNumber(stageId + 1.0));
}

} // namespace morvane
