/*
 * Shows a conversation as a batch of cells, one batch at a time, and loads the cells' pictures
 * shortly after construction. A conversation that arrives while a batch is up is dropped.
 */
#include "views/story/cut_in.hpp"

#include "views/story/cut_in_cell.hpp"

namespace morvane {

namespace {

constexpr Milliseconds TimePerLine = 5000;
// Past the first frame, whose own pictures go first.
constexpr Milliseconds LoadingDelay = 500;

} // namespace

CutInView::CutInView(Group& parent, const Context& context) : View(parent, context) {
    after(LoadingDelay, [this] { pictures_ = loadCutInPictures(display()); });
}

void CutInView::show(const TalkSelector::Conversation& talkLines) {
    if (inner_)
        return;
    Group& batch = add<Group>();
    inner_ = batch;
    int index = 0;
    for (const TalkLine& line : talkLines)
        batch.add<CutInCellView>(context, line, CutInOptions{.index = index++});
    // Three lines give 15000 ms before the reload; an empty conversation gives 0.
    batch.after(TimePerLine * index, [this] { reload(); });
}

} // namespace morvane
