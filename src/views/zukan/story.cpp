/*
 * Lists one dynasty's stories in a table and opens a chapter page for those that are `opened`. The
 * constructor just registers the rows, and the table calls `drawRow` when it needs one; a tap
 * there leads to `showChapter`, whose button starts a `Replay`. While it lives, a `Replay` holds
 * back the generals' auto attack and the battle's music.
 */
#include "views/zukan/story.hpp"

#include "libraries/anim/anim.hpp"
#include "libraries/display/touch.hpp"
#include "libraries/format.hpp"
#include "models/fighter.hpp"
#include "platform/display/widgets/alerts.hpp"
#include "platform/display/widgets/table_view.hpp"
#include "views/battlefield/battle.hpp"
#include "views/navigator.hpp"
#include "views/story/morvane_story.hpp"
#include "views/ui/label.hpp"

namespace morvane {

namespace {

constexpr float RowHeight = 120;

// Tells a story again. The generals and the battle's music rest for as long as it lives, however it ends.
class Replay : public View {
public:
    Replay(Group& parent, const Context& context, const Ikusaba& ikusaba) : View(parent, context) {
        swallowInput();
        newCover(*this, Black, 0).tween(1000).alpha(1);
        context.fighter.stopBushosAutoAttack();
        if (BattleView* battle = context.navigator.battleView())
            battle->fadeOutBgm();
        // The story's end removes this view, and `onRemove` then undoes the two pauses above. Both
        // are made before the story is added, so that they hold from its first moment.
        add<MorvaneStoryView>(context, ikusaba, [this] { remove(); });
    }

private:
    // The battle is asked for again, so no pointer to it has to stay valid through the story. With
    // no battle there is just the auto attack to start.
    void onRemove() override {
        context.fighter.startBushosAutoAttack();
        if (BattleView* battle = context.navigator.battleView())
            battle->fadeInBgm();
    }
};

} // namespace

ZukanStoryView::ZukanStoryView(Group& parent, const Context& context, Ocho ocho) : ZukanTab(parent, context) {
    auto& list = index.add<TableView>(IndexBox);
    for (const Ikusaba& ikusaba : context.fighter.ikusabas.findAll(context.fighter.openIkusabaIds)) {
        // The render handler runs later and holds the story by reference, so the story must
        // outlive the table's rows.
        if (ikusaba.ocho == ocho)
            list.insertRow({.height = RowHeight,
                            .onRowRender = [this, &ikusaba](Group& row) { drawRow(row, ikusaba); }});
    }
}

void ZukanStoryView::drawRow(Group& row, const Ikusaba& ikusaba) {
    newImage(row, formatText("zukan/story/%s.png", nameOf(ikusaba.ocho))).at(CENTER_X, RowHeight / 2);
    newLabel(row, tr(ikusaba.opened ? ikusaba.name : "？？？"), {.size = 32, .maxWidth = 440})
        .at(100, RowHeight / 2)
        .anchored(0, 0.5F);
    row.onTap([this, &ikusaba] {
        // Read at the time of the tap, not of the drawing: a row drawn as "？？？" opens its chapter
        // if the story has been opened since.
        if (ikusaba.opened)
            showChapter(ikusaba);
        else
            context.alerts.show(
                {.message = tr("このストーリーはまだ解放していません"), .buttons = {tr("閉じる")}});
    });
}

void ZukanStoryView::showChapter(const Ikusaba& ikusaba) {
    Group& page = openPage("zukan/story/popup.jpg");
    newLabel(page, tr(ikusaba.name), {.size = 40, .fill = Fill::Yellow1, .maxWidth = 480}).at(CENTER_X, 280);

    const Lettering prose{.size = 24, .width = 420};
    Group& prologue = page.add<ScrollView>(Rect::at({90, 370}, {460, 300}), 800).content();
    newLabel(prologue, tr(ikusaba.prologue), prose).at(CENTER_X - 100, 0).anchored(0.5F, 0);
    newLabel(page, tr(ikusaba.meigen.name), prose).at(100, CENTER_Y + 160).anchored(0, 0);

    addBeganListener(addReplayButton(page, {CENTER_X, 1002}, {257, 89}), [this, &ikusaba] {
        // Further touches while a replay is there must not add another, since the first of them to
        // end would start the generals and the music under the other.
        if (!replay_)
            replay_ = add<Replay>(context, ikusaba);
    });
}

} // namespace morvane
