/*
 * Drives a TableView and a ScrollView with touches, wheel turns and a clock that the tests advance
 * themselves. The rows' render callbacks and touch handlers write to three logs, which the tests
 * compare with the rows and presses they expect. Rows are 100 high in a view of 300, so an
 * expected offset or row position follows from simple sums. The logs run on through a test, which
 * clears them where a new stage begins.
 */
#include "platform/display/shape.hpp"
#include "platform/display/widgets/table_view.hpp"
#include "support/display_test.hpp"

namespace morvane {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A list three rows high at the top of the screen. Each row has a button on its right half.
class ListTest : public testing::DisplayTest {
protected:
    void addRows(int count, const std::set<int>& categories = {}) {
        for (int number = 0; number < count; ++number) {
            list.insertRow({.id = std::to_string(number),
                            .isCategory = categories.contains(number),
                            .onRowRender = [this, number](Group& row) { drawRow(row, number); }});
        }
    }

    // Runs each time the list renders a row, so `drawn` tells a fresh rendering from a row that
    // was merely moved.
    void drawRow(Group& row, int number) {
        drawn.push_back(number);
        row.onTap([this, number] { tapped.push_back(number); });
        auto& button = row.add<Rectangle>(320, 100).at(480, 50);
        // The button takes the focus at the start, so that it hears of the end or the cancelling
        // of the touch too. Moves are left out of the log.
        button.onTouch([this, &button](const Touch& touch) {
            if (touch.phase == TouchPhase::Began)
                display.input().setFocus(touch.id, button);
            if (touch.phase != TouchPhase::Moved)
                presses.push_back(touch.phase);
            return true;
        });
    }

    // A tenth of the way in each frame. The finger rests for `pause` before it lifts.
    void drag(Point from, float distance, Milliseconds pause) {
        display.input().touch(1, TouchPhase::Began, from);
        for (int step = 1; step <= 10; ++step) {
            display.input().touch(1, TouchPhase::Moved,
                                  from + Point{0, distance * static_cast<float>(step) / 10});
            clock.advance(FrameTime);
        }
        // With a pause of 0 the finger lifts while still moving, which flings the list; a long
        // pause lets it come to rest first.
        clock.run(pause);
        display.input().touch(1, TouchPhase::Ended, from + Point{0, distance});
    }

    // Only for a row that is in sight: findRowById() gives null for one that has been scrolled
    // away, and the result is used unchecked.
    float topOf(const char* id) const { return list.findRowById(id)->contentBounds().top; }

    TableView& list = root.add<TableView>(Rect::at({}, {640, 300}));
    std::vector<int> drawn;
    std::vector<int> tapped;
    std::vector<TouchPhase> presses;
};

TEST_F(ListTest, OnlyRowsInSightAreDrawnAndScrollingDoesNotRedrawThem) {
    addRows(200);
    EXPECT_THAT(drawn, ElementsAre(0, 1, 2));
    drawn.clear();
    list.scrollTo(10'050);
    list.scrollTo(10'060);
    // From 10,050 to 10,350 the view touches rows 100 to 103. Ten further on it touches the same
    // four, so the second scroll draws nothing.
    EXPECT_THAT(drawn, ElementsAre(100, 101, 102, 103));
    EXPECT_EQ(list.content().numChildren(), 4U);
    EXPECT_EQ(list.findRowById("0"), nullptr);
    EXPECT_EQ(list.findIndexById("199"), 199U);

    drawn.clear();
    list.reloadData();
    EXPECT_THAT(drawn, ElementsAre(100, 101, 102, 103));
    EXPECT_EQ(topOf("101"), 40);
}

// Five rows make 500, so the scroll to 1000 stops at 200 and the tap at 250 falls on row 4.
// Deleting row 3 leaves 400, which allows an offset of 100 at most. Row 4 now starts at 300 and
// shows at 200. The deletion happens inside a row's own tap callback, so the list must bear being
// changed there.
TEST_F(ListTest, DeletingClosesTheGapAndPullsTheListBackIntoRange) {
    addRows(5);
    list.scrollTo(1000);
    Group& last = *list.findRowById("4");
    last.onTap([&] { list.deleteRow(3); });
    tap({100, 250});
    EXPECT_EQ(list.offset(), 100);
    EXPECT_EQ(topOf("1"), 0);
    EXPECT_EQ(topOf("4"), 200);
    list.deleteAllRows();
    EXPECT_EQ(list.content().numChildren(), 0U);
    EXPECT_EQ(list.offset(), 0);
}

TEST_F(ListTest, ACategoryRowStaysOnTopUntilTheNextPushesItOut) {
    addRows(20, {0, 6});
    list.scrollTo(350);
    list.reloadData();
    EXPECT_EQ(topOf("0"), 0);
    // At this offset the tap would fall on row 4 at 425, but the category row lies over it and
    // takes the tap.
    tap({100, 75});
    EXPECT_THAT(tapped, ElementsAre(0));
    list.scrollTo(570);
    // Row 6 starts at 600 and so shows at 30. Row 0 is 100 high and must end there, which puts its
    // top at -70.
    EXPECT_EQ(topOf("0"), -70);
    list.scrollTo(1000);
    EXPECT_EQ(list.findRowById("0"), nullptr);
    EXPECT_EQ(topOf("6"), 0);
}

TEST_F(ListTest, ADragCancelsThePressItBeganAsButAWobbleDoesNot) {
    addRows(20);
    drag({480, 250}, -8, 0);
    EXPECT_THAT(presses, ElementsAre(TouchPhase::Began, TouchPhase::Ended));
    EXPECT_EQ(list.offset(), 0);

    presses.clear();
    tapped.clear();
    drag({480, 250}, -200, 300);
    clock.run(1000);
    EXPECT_THAT(presses, ElementsAre(TouchPhase::Began, TouchPhase::Cancelled));
    EXPECT_THAT(tapped, IsEmpty());
    // The list moves a little less than the 200 of the finger, as the first stretch goes into
    // telling a drag from a wobble.
    EXPECT_NEAR(list.offset(), 190, 5) << "a finger that has come to rest flings nothing";
}

TEST_F(ListTest, AFlingGlidesOnUntilItIsCaughtOrMeetsTheEnd) {
    addRows(12);
    drag({100, 250}, -200, 0);
    clock.run(200);
    const float caught = list.offset();
    // The finger accounts for 200 at most; the rest is glide.
    EXPECT_GT(caught, 300);
    // This touch only stops the glide. It must not count as a tap on the row beneath.
    tap({100, 150});
    clock.run(1000);
    EXPECT_EQ(list.offset(), caught);
    EXPECT_THAT(tapped, IsEmpty());

    drag({100, 250}, -400, 0);
    clock.run(300);
    // Twelve rows make 1200, less the 300 in view. The tap at 250 then falls at 1150, on row 11.
    EXPECT_EQ(list.offset(), 900);
    tap({100, 250});
    EXPECT_THAT(tapped, ElementsAre(11));
}

TEST_F(ListTest, TheWheelScrollsUnlessTheListIsLockedWhichLeavesItsButtonsWorking) {
    addRows(20);
    display.input().wheel({100, 100}, 60);
    display.input().wheel({100, 100}, 60);
    clock.run(500);
    EXPECT_NEAR(list.offset(), 120, 0.01);

    list.setIsLocked(true);
    display.input().wheel({100, 100}, 60);
    drag({480, 250}, -40, 0);
    clock.run(500);
    EXPECT_NEAR(list.offset(), 120, 0.01);
    EXPECT_THAT(presses, ElementsAre(TouchPhase::Began, TouchPhase::Ended));
}

TEST_F(ListTest, AScrollViewReachesTheBottomOfItsContentAndLetsNothingThrough) {
    root.add<Rectangle>(640, 400).at(320, 700).onTap([&] { tapped.push_back(0); });
    auto& view = root.add<ScrollView>(Rect::at({0, 500}, {640, 200}), 300);
    drag({100, 650}, -500, 300);
    // The content is 300 high in a view of 200, which leaves 100 to scroll. The taller child added
    // next makes it 450, and so 250.
    EXPECT_EQ(view.offset(), 100);
    view.content().add<Rectangle>(10, 450).anchored(0, 0);
    drag({100, 650}, -500, 300);
    EXPECT_EQ(view.offset(), 250);
    tap({100, 650});
    EXPECT_THAT(tapped, IsEmpty());
    // Just below the view, which ends at 700, but still on the rectangle behind it. This shows
    // that the earlier tap was stopped by the view.
    tap({100, 750});
    EXPECT_EQ(tapped.size(), 1U);
}

} // namespace
} // namespace morvane
