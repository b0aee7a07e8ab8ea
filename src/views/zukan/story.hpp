#pragma once

#include "models/ocho.hpp"
#include "views/zukan/zukan_tab.hpp"

namespace morvane {

struct Ikusaba;

// The encyclopedia's list of one dynasty's stories, and the page of each one whose boss has ever been beaten.
class ZukanStoryView : public ZukanTab {
public:
    ZukanStoryView(Group& parent, const Context& context, Ocho ocho);

private:
    void drawRow(Group& row, const Ikusaba& ikusaba);
    void showChapter(const Ikusaba& ikusaba);

    Ref<Group> replay_;
};

} // namespace morvane
