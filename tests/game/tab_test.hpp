#pragma once

#include "game/game_test.hpp"
#include "models/fighter.hpp"
#include "platform/display/widgets/table_view.hpp"
#include "views/tab/tab_layout.hpp"

#include <fmt/core.h>

namespace morvane::testing {

// Starts on the battle screen, with every help topic read and today's login bonus taken.
class TabTest : public GameTest {
protected:
    TabTest() {
        for (const TutorialType type : valuesOf<TutorialType>())
            inject("tutorial.json", {{nameOf(type), true}});
        const LocalTime today = toLocalTime(StartTime);
        inject("fighter.json", {{"ocho", "gi"},
                                {"loginBonusCollectNum", 1},
                                {"lastLoginBonusCollectDate",
                                 {{"year", today.year}, {"month", today.month}, {"day", today.day}}}});
        inject("setting.json", {{"performance", false}});
    }

    Fighter& fighter() { return app().context().fighter; }

    void tapAt(Point point) { tap(point.x, point.y); }
    void touch(std::string_view phase, int finger, Point point) {
        run(fmt::format("{} {} {} {}", phase, finger, point.x, point.y));
    }
    void tapWithTwoFingers(Point point) {
        for (const char* phase : {"down", "up"}) {
            touch(phase, 1, point);
            touch(phase, 2, point + Point{4, 0});
        }
    }

    void open(Tab tab) {
        tapAt(indexTabCenter(tab));
        wait(200);
    }
    void startOn(Tab tab) {
        start();
        open(tab);
    }

    // Brings that row of the open page to the top, or as near it as the list goes; gives its button's place.
    Point scrollToRow(std::string_view id) {
        Point button;
        app().display().visit([&](Node& node) {
            auto* list = dynamic_cast<TableView*>(&node);
            if (const auto index = list && list->isShowing() ? list->findIndexById(id) : std::nullopt) {
                list->scrollTo(static_cast<float>(*index) * RowHeight);
                button = list->findRowById(id)->toContent(RowButtonPlace);
            }
        });
        EXPECT_NE(button, Point()) << "no row " << id;
        return button;
    }

    // Empty when there is no alert.
    std::string alert() { return app().alerts().current() ? app().alerts().current()->message : ""; }
};

} // namespace morvane::testing
