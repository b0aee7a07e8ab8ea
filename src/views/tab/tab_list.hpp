#pragma once

#include "platform/display/widgets/table_view.hpp"
#include "views/tab/tab_layout.hpp"
#include "views/ui/label.hpp"

#include <set>

namespace morvane {

// A page's list, of the full width. Its rows are drawn afresh from the model again and again, so it puts off
// a redraw while a finger is on it: a button is never replaced in the middle of a press.
class TabList : public TableView {
public:
    TabList(Group& parent, float top, float bottom);

    void redraw();
    // The price on the button of a drawn row; empty when the row is out of sight or has no such button.
    std::string findPriceById(std::string_view id) const;

private:
    void follow(const Touch& touch);

    std::set<int> fingers_;
    bool isStale_ = false;
};

RowOptions makeRow(std::string id, std::function<void(Group& row)> onRowRender, bool isCategory = false);

// A text whose left edge has its middle at that place.
Text& newRowText(Group& row, std::string text, Point place, const Lettering& lettering);
// The mark of something new that can be afforded, left of the row's button.
void addRowBadge(Group& row);

} // namespace morvane
