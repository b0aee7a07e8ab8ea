/*
 * Keeps every row's top and height, but gives a group only to the rows that overlap the visible
 * part and to the pinned category row. onScroll brings the groups in line with the offset: it
 * removes, moves or draws rows, then places the pinned one. The rows lie without gaps in list
 * order, which insertion and deletion must preserve, since the search for the pinned row relies on
 * ascending tops.
 */
#include "platform/display/widgets/table_view.hpp"

#include "platform/display/shape.hpp"

namespace morvane {

namespace {

// A group that can be touched all over its box, however little is drawn in it.
class RowView : public Group {
public:
    RowView(Group& parent, Size size) : Group(parent), size_(size) {}

    Rect bounds() const override { return Rect::at({}, size_); }

protected:
    bool hit(Point local, std::vector<Node*>& hits) override {
        // The box counts only after Group::hit has had its turn and returned false.
        return Group::hit(local, hits) || bounds().contains(local);
    }

private:
    Size size_;
};

} // namespace

void TableView::insertRow(RowOptions options) {
    // contentHeight() is still the old bottom here, so after two rows of 100 the new top is 200;
    // the first row gets 0.
    rows_.push_back({std::move(options), contentHeight()});
    onScroll();
}

void TableView::deleteRow(std::size_t index) {
    // Taken before the erase, because the rows below move up by it. at() throws for a bad index
    // before anything has changed.
    const float height = rows_.at(index).options.height;
    rows_[index].view.remove();
    for (auto row = rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(index)); row != rows_.end();
         ++row)
        row->top -= height;
    scrollTo(offset());
}

void TableView::deleteAllRows() {
    content().removeChildren();
    rows_.clear();
    scrollTo(0);
}

void TableView::reloadData() {
    content().removeChildren();
    onScroll();
}

std::optional<std::size_t> TableView::findIndexById(std::string_view id) const {
    const auto found = std::ranges::find_if(rows_, [id](const Row& row) { return row.options.id == id; });
    return found == rows_.end() ? std::nullopt : std::optional<std::size_t>(found - rows_.begin());
}

Group* TableView::findRowById(std::string_view id) const {
    const auto index = findIndexById(id);
    return index ? rows_[*index].view.get() : nullptr;
}

void TableView::onScroll() {
    const auto pinned = findPinnedRow();
    // By index, since a renderer may change the list.
    for (std::size_t index = 0; index < rows_.size(); ++index) {
        const Row& row = rows_[index];
        // Rows that only touch an edge are out: with offset 100 and a view 300 high, a row from 0
        // to 100 is not drawn.
        const bool isInSight = row.bottom() > offset() && row.top < offset() + extent.height;
        if (!isInSight && index != pinned)
            row.view.remove();
        else if (row.view)
            row.view->y = row.top;
        else
            drawRow(index);
    }
    // Looked up again, because a renderer called by drawRow may have inserted or deleted rows.
    if (const auto index = findPinnedRow())
        pin(*index);
}

std::optional<std::size_t> TableView::findPinnedRow() const {
    std::optional<std::size_t> pinned;
    for (std::size_t index = 0; index < rows_.size() && rows_[index].top <= offset(); ++index) {
        if (rows_[index].options.isCategory)
            pinned = index;
    }
    return pinned;
}

void TableView::pin(std::size_t index) {
    const Row& row = rows_[index];
    if (!row.view)
        return;
    // With a pinned row 40 high, offset 270 and the next category at 300, y is 260, so the next
    // one has pushed it up by 10.
    const auto next = std::find_if(rows_.begin() + static_cast<std::ptrdiff_t>(index) + 1, rows_.end(),
                                   [](const Row& later) { return later.options.isCategory; });
    row.view->y = next == rows_.end() ? offset() : std::min(offset(), next->top - row.options.height);
    row.view->toFront();
}

void TableView::drawRow(std::size_t index) {
    // A copy, since a renderer that changes rows_ would leave a reference dangling.
    const RowOptions options = rows_[index].options;
    Group& view = content().add<RowView>(Size{extent.width, options.height}).at(0, rows_[index].top);
    // Stored before the renderer runs, so that findRowById already finds the row from inside it.
    rows_[index].view = view;
    if (options.lineColor.a > 0)
        view.add<Rectangle>(extent.width, 1, options.lineColor).at(0, options.height).anchored(0, 1);
    if (options.isCategory) {
        // The rows that have slid under it must not be pressed through it.
        view.onTouch([](const Touch&) { return true; });
    }
    if (options.onRowRender && !view.isRemoved())
        options.onRowRender(view);
}

} // namespace morvane
