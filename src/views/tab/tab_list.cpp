/*
 * Supplies the pages' list and the helpers that build its rows. follow keeps the ids of the
 * fingers on the list; redraw reloads at once when there are none, and otherwise only sets
 * isStale_ for follow to act on later.
 */
#include "views/tab/tab_list.hpp"

#include "views/tab/buy_button.hpp"
#include "views/view.hpp"

namespace morvane {

TabList::TabList(Group& parent, float top, float bottom) : TableView(parent, {0, top, W, bottom}) {
    watchTouches([this](const Touch& touch) { follow(touch); });
}

void TabList::redraw() {
    // Several calls during one touch leave a single mark, and so lead to one reload.
    isStale_ = !fingers_.empty();
    if (!isStale_)
        reloadData();
}

std::string TabList::findPriceById(std::string_view id) const {
    Group* row = findRowById(id);
    if (!row)
        return "";
    std::string price;
    row->visit([&price](Node& node) {
        if (const auto* button = dynamic_cast<const BuyButton*>(&node))
            price = button->price;
    });
    return price;
}

void TabList::follow(const Touch& touch) {
    if (touch.phase == TouchPhase::Began) {
        fingers_.insert(touch.id);
    } else if (touch.phase != TouchPhase::Moved) {
        fingers_.erase(touch.id);
        // The button under the finger has yet to hear of the release.
        after(0, [this] {
            // If a second finger is still down, redraw merely sets the mark again and the reload
            // waits for that finger too.
            if (isStale_)
                redraw();
        });
    }
}

RowOptions makeRow(std::string id, std::function<void(Group&)> onRowRender, bool isCategory) {
    return {std::move(id), RowHeight, Color::gray(0.5F), isCategory, std::move(onRowRender)};
}

Text& newRowText(Group& row, std::string text, Point place, const Lettering& lettering) {
    return newLabel(row, std::move(text), lettering).at(place).anchored(0, 0.5F);
}

void addRowBadge(Group& row) {
    // With the button at {W - 100, 50}, the badge lands at {W - 184, 22}.
    newImage(row, "attention.png").at(RowButtonPlace + Point{-84, -28});
}

} // namespace morvane
