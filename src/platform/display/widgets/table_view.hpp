#pragma once

#include "platform/display/widgets/scroll_view.hpp"

namespace morvane {

struct RowOptions {
    std::string id;
    float height = 100;
    // Of the separator along the row's bottom edge.
    Color lineColor = Transparent;
    // A category row stays pinned at the top of the list until the next one pushes it out.
    bool isCategory = false;
    // Fills an empty group whose origin is the row's top left corner, each time the row is drawn. What the
    // row shows is whatever this captures. A listener on the group hears of touches anywhere in the row.
    std::function<void(Group& row)> onRowRender;
};

// A scrolling list that keeps only the rows in sight. A row is drawn when it comes into view and removed when
// it leaves, so the length of the list does not matter. Rows count from 0.
//
//     list.insertRow({.id = busho.name, .onRowRender = [this, &busho](Group& row) { drawRow(row, busho); }});
class TableView : public ScrollView {
public:
    TableView(Group& parent, const Rect& box) : ScrollView(parent, box) {}

    // At the end.
    void insertRow(RowOptions options);
    void deleteRow(std::size_t index);
    void deleteAllRows();
    // Draws the rows in sight again. Like the changes above, it may be called from a listener inside a row.
    void reloadData();

    std::size_t numRows() const { return rows_.size(); }
    std::optional<std::size_t> findIndexById(std::string_view id) const;
    // Null unless the row is drawn.
    Group* findRowById(std::string_view id) const;

protected:
    float contentHeight() const override { return rows_.empty() ? 0 : rows_.back().bottom(); }
    void onScroll() override;

private:
    struct Row {
        float bottom() const { return top + options.height; }

        RowOptions options;
        float top = 0;
        Ref<Group> view;
    };

    std::optional<std::size_t> findPinnedRow() const;
    void pin(std::size_t index);
    void drawRow(std::size_t index);

    std::vector<Row> rows_;
};

} // namespace morvane
