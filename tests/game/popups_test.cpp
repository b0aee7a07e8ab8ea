/*
 * Opens the game's popups by taps and button texts and checks what they show, when they close and
 * what they leave in the saved game. A test usually injects save files before the launch, plays
 * through a popup, then restarts to see what was really stored. Many buttons are struck several
 * times in a row to show that a sale, a rebirth or a reward happens once. Waits are part of the
 * checks, since rewards and popups arrive over game time, and a second fixture does the same for
 * the cheat menu.
 */
#include "game/tab_test.hpp"
#include "libraries/format.hpp"
#include "models/setting.hpp"
#include "platform/display/text.hpp"
#include "views/context.hpp"
#include "views/navigator.hpp"
#include "views/ui/button.hpp"

namespace morvane::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsSupersetOf;
using ::testing::Not;
using ::testing::SizeIs;

constexpr Point CloseMark{570, 218};
constexpr Point ShokuSeal{170, 848};
constexpr UnixTime Day = 86'400;

// Where the face of the button labelled so lies on screen; empty if there is none.
Rect faceOfButton(App& app, std::string_view label) {
    // The label must match exactly, and the last match wins if there are several. Callers check
    // that top is above 0 before they measure, which catches a button that was not found.
    Rect face;
    app.display().visit([&](Node& node) {
        const auto* button = dynamic_cast<const Button*>(&node);
        if (button && button->label.text() == label)
            face = button->face.contentBounds();
    });
    return face;
}

class PopupTest : public TabTest {
protected:
    // If the text occurs more than once, the last one listed is taken, which is the one in front.
    // A missing text fails the test but still returns the default point, so the caller goes on and
    // taps there.
    Point placeOf(const std::string& wanted) {
        const Json look = run("look");
        Point place;
        for (const Json& text : look["texts"]) {
            if (text["text"] == wanted)
                place = {text["x"], text["y"]};
        }
        EXPECT_NE(place, Point()) << "no text " << wanted;
        return place;
    }

    // With two fingers at once, and straight away again.
    void hammer(const std::string& text) {
        // The place is looked up once, before the first tap, because that tap may already remove
        // the text.
        const Point place = placeOf(text);
        tapWithTwoFingers(place);
        tapAt(place);
    }

    void tapAndWait(Point place) {
        tapAt(place);
        wait(200);
    }
    // Only the height comes from the row. At x = 50 the tap meets the icon, which opens the
    // details, and not the row's button.
    void tapIconOfRow(std::string_view id) { tapAndWait({50, scrollToRow(id).y}); }
};

Json sword(int id, const char* rarity, const char* name) {
    return {{"id", id},         {"part", "sword"}, {"key", "allDamage"}, {"operation", "mul"},
            {"rarity", rarity}, {"level", 3},      {"value", 0.1},       {"name", name}};
}

Json calendarDay(UnixTime time) {
    const LocalTime day = toLocalTime(time);
    return {{"year", day.year}, {"month", day.month}, {"day", day.day}};
}

TEST_F(PopupTest, ADynastyIsLookedAtInPeaceAndThenChosen) {
    // Without a dynasty in the save the game opens on the scene where one is chosen.
    inject("fighter.json", {{"ocho", nullptr}});
    start();
    const auto countVoices = [&] {
        int count = 0;
        // Channels count from 1, so the last one is included.
        for (Channel channel = 1; channel <= ChannelCount; ++channel)
            count += app().context().audio.isActive(channel);
        return count;
    };
    tapAt(ShokuSeal);
    tapAt(ShokuSeal);
    ASSERT_EQ(scene(), "scenes/select_ocho") << "a double tap on a seal decides nothing";
    // One voice is the music and the other the founder's. The second tap on the seal must not
    // start a third.
    EXPECT_EQ(countVoices(), 2);
    press("閉じる");
    EXPECT_EQ(countVoices(), 1) << "the founder falls silent, and the music goes on";

    tap(490, 748);
    EXPECT_TRUE(hasText(std::string(getDescription(Ocho::Go))));
    hammer("この国に決定");
    EXPECT_EQ(scene(), "scenes/game");
    EXPECT_TRUE(waitUntil([&] { return saved("fighter.json").value("ocho", Json()) == "go"; }))
        << "the choice is saved at once, not only when the game goes away";
    restart();
    EXPECT_EQ(fighter().ocho, Ocho::Go);
}

TEST_F(PopupTest, ARebirthHappensOnceAndLeadsIntoAnotherDynasty) {
    inject("fighter.json", {{"level", 500}, {"lights", 1e9}});
    inject("stage.json", {{"id", 101}});
    startOn(Tab::KillerTechs);
    tapAndWait(scrollToRow("tensei"));
    // The finger is put down and lifted in two steps, so that the popup can be checked in between.
    // Lifting it afterwards leaves no touch behind for the next tap.
    touch("down", 1, placeOf("閉じる"));
    EXPECT_EQ(overlay(), "") << "it closes as the finger comes down";
    touch("up", 1, {});

    tapAndWait(scrollToRow("tensei"));
    EXPECT_THAT(texts(), IsSupersetOf({"転生報酬", "8"}));
    hammer("転生する");
    wait(900);
    // The rebirth is confirmed but not yet carried out after 900 ms. Another 2100 ms bring it and
    // the change of scene.
    EXPECT_EQ(fighter().tenseiCount, 0);
    wait(2100);
    ASSERT_EQ(scene(), "scenes/select_ocho");
    tapAt(ShokuSeal);
    EXPECT_FALSE(hasText("この国に決定")) << "nothing is touched through the white";

    wait(2000);
    tapAt(ShokuSeal);
    press("この国に決定");
    wait(200);
    EXPECT_TRUE(hasText("レビューをお願いします！"));
    restart();
    // The three taps on the confirmation count as one rebirth: it pays the 8 jewels promised in
    // the popup and sets level 500 and stage 101 back to 1.
    EXPECT_EQ(fighter().ocho, Ocho::Shoku);
    EXPECT_EQ(fighter().tenseiCount, 1);
    EXPECT_EQ(fighter().jewels, 8);
    EXPECT_EQ(fighter().level, 1);
    EXPECT_EQ(fighter().stage->id, 1);
}

TEST_F(PopupTest, EquipmentThatIsNotWornSellsOnce) {
    const Json worn = sword(1, "common", "鋼の長剣");
    // The worn sword is listed twice, by its part and among all that is owned. The second sword is
    // only owned, so it is the one that can be sold.
    inject("fighter.json", {{"equipments", {{"sword", worn}}},
                            {"ownedEquipments", {worn, sword(2, "legendary", "古の宝剣")}}});
    startOn(Tab::Equipments);
    tapIconOfRow("1");
    press("売却");
    EXPECT_EQ(alert(), "鋼の長剣 は装備しています");
    press("OK");
    tapAt(CloseMark);

    tapIconOfRow("2");
    EXPECT_THAT(texts(), IsSupersetOf({"Lv. 3", "★★★", "全てのダメージアップ"}));
    hammer("売却");
    // The repeated taps may open a single alert. One press closes it, and a second alert waiting
    // behind it would show up in the next check.
    press("閉じる");
    EXPECT_EQ(alert(), "") << "it asks once";
    EXPECT_EQ(fighter().ownedEquipments.size(), 2);

    press("売却");
    EXPECT_EQ(alert(), "英傑石が3個手に入ります");
    hammer("売る");
    EXPECT_EQ(overlay(), "");
    EXPECT_FALSE(hasText("古の宝剣"));
    // The sword has gone at once, but its price is credited later, within the 5000 ms waited
    // below.
    EXPECT_EQ(fighter().crystals, 0) << "they are still in the air";
    wait(5000);
    EXPECT_EQ(fighter().crystals, 3);
    restart();
    EXPECT_EQ(fighter().ownedEquipments.size(), 1);
}

TEST_F(PopupTest, DismantlingARaisedTreasureReturnsEveryJewelOnce) {
    inject("fighter.json", {{"jewels", 100}, {"tenseiCount", 2}});
    inject("jingis.json", {{"0", {{"level", 1}, {"unlockCost", 7}}}});
    startOn(Tab::Jingis);
    // This reference belongs to the running game. After the restart the treasure is fetched anew
    // through fighter().
    const Jingi& jingi = fighter().jingis[0];
    tapAndWait(scrollToRow(jingi.name));
    ASSERT_EQ(jingi.level, 2);
    // Raising the treasure from level 1 to 2 has cost some of the 100 jewels. Dismantling gives
    // that back along with the unlock cost of 7, which makes the 107 checked at the end.
    const double jewelsLeft = fighter().jewels;

    tapIconOfRow(jingi.name);
    EXPECT_THAT(texts(), IsSupersetOf({"神器力 +130%", "英傑の富の効果時間 +6秒", "神器力 +160%"}));
    press("解体する");
    press("解体");
    EXPECT_EQ(alert(), "英傑石が足りません");
    // A refusal for lack of crystals closes the popup but takes neither the level nor any jewels.
    EXPECT_EQ(overlay(), "");
    EXPECT_EQ(jingi.level, 2);
    EXPECT_EQ(fighter().jewels, jewelsLeft);
    press("閉じる");

    fighter().obtainCrystals(1000);
    tapIconOfRow(jingi.name);
    hammer("解体する");
    // Declining leaves the popup open, since the same button is pressed again without tapping the
    // row.
    press("いいえ");
    EXPECT_EQ(jingi.level, 2);
    press("解体する");
    hammer("解体");
    EXPECT_FALSE(hasText(jingi.name));
    restart();
    EXPECT_TRUE(fighter().jingis[0].isLocked());
    EXPECT_EQ(fighter().jewels, 107);
    EXPECT_EQ(fighter().crystals, 1000 - Jingi::getSalvageCost(1));
}

TEST_F(PopupTest, TheDismantlingFiguresKeepHalfALineClearOfTheirButton) {
    inject("fighter.json", {{"tenseiCount", 1}});
    inject("jingis.json", {{"0", {{"level", 1}}}});
    startOn(Tab::Jingis);
    tapIconOfRow(fighter().jingis[0].name);
    const float buttonTop = faceOfButton(app(), "解体する").top;
    ASSERT_GT(buttonTop, 0);
    int figures = 0;
    const Json look = run("look");
    for (const Json& text : look["texts"]) {
        const std::string line = text["text"];
        if (!line.starts_with("GETできる") && !line.starts_with("解体に必要な"))
            continue;
        ++figures;
        const float height = text["height"];
        // A text's y is its middle. With a height of 24 and y at 500 the line ends at 512, so the
        // button may begin at 524 or lower.
        EXPECT_GE(buttonTop - (text["y"].get<float>() + height / 2), height / 2) << line;
    }
    // With no matching line the loop would check nothing and pass, so both figures must have been
    // met.
    EXPECT_EQ(figures, 2);
}

TEST_F(PopupTest, TheReviewButtonStandsClearOfTheMessagesPanel) {
    start();
    tap(45, 43);
    press("レビュー");
    wait(200);
    const float buttonTop = faceOfButton(app(), "レビュー").top;
    ASSERT_GT(buttonTop, 0);

    // The panel's rim is the only gilt line between the message and the button. It is looked for straight up
    // from the button, to the right of the message's last line.
    const Frame frame = drawFrame();
    float rim = 0;
    // Goes up one row at a time from just above the button and stops at the first gilt pixel, or
    // after 79 rows. If none is found, rim stays 0 and the next assertion fails.
    for (float y = buttonTop - 1; y > buttonTop - 80 && rim == 0; --y) {
        const Screenshot::Rgb colour = frame.at({450, y});
        if (colour[0] > 80 && colour[1] > 50)
            rim = y;
    }
    ASSERT_GT(rim, 0) << "no rim above the button";
    EXPECT_GE(buttonTop - rim, 16);
}

TEST_F(PopupTest, AFindClosesItsOwnPopupAndLeavesWhatThePlayerOpenedSinceAlone) {
    inject("fighter.json",
           {{"tenseiCount", 1}, {"jewels", Jingi::getDiscoveryCost(0) + Jingi::getDiscoveryCost(1)}});
    startOn(Tab::Jingis);
    press("閉じる");
    // In the first pass nothing else is opened, and the find's popup closes by itself within 2400
    // ms. In the second the achievements are opened after 1000 ms and must still be there at 3000
    // ms, past that moment.
    for (const bool isLeftAlone : {true, false}) {
        press("召喚");
        ASSERT_TRUE(waitUntil([&] { return overlay() == "scenes/jingi"; }, 10'000));
        if (isLeftAlone) {
            wait(2400);
            EXPECT_EQ(overlay(), "");
            continue;
        }
        wait(1000);
        app().context().navigator.showAchievements();
        wait(2000);
        EXPECT_EQ(overlay(), "scenes/popup_achievement");
    }
}

TEST_F(PopupTest, MilestonesAreCollectedOneTapAtATimeAndShowAsTheyAreReached) {
    constexpr Point FirstPresent{490, 353};
    // A value of 150 has reached the milestones at 50 and 150 but not the one at 300, so the third
    // tap in the loop collects nothing.
    inject("achievements.json", {{"0", {{"currentValue", 150}}}});
    start();
    tapAndWait({45, 118});
    for (const char* progress :
         {"主人公のレベルが150/50に到達", "主人公のレベルが150/150に到達", "主人公のレベルが150/300に到達"}) {
        EXPECT_TRUE(hasText(progress)) << progress;
        tapAt(FirstPresent);
    }
    // The popup is still open and must show the new value without being opened again.
    fighter().updateAchievement(AchievementId::FighterLevel, 301);
    EXPECT_TRUE(hasText("主人公のレベルが301/300に到達"));
    tapAt(CloseMark);
    EXPECT_EQ(overlay(), "");
    wait(5000);
    // The first two milestones paid 5 and 10. The one at 300 was reached but never tapped.
    EXPECT_EQ(fighter().crystals, 5 + 10);
}

TEST_F(PopupTest, TheLoginCalendarGoesRoundInEightDaysAndStartsOverAfterAMissedOne) {
    // Each entry gives the days since the previous login, the calendar day expected and pieces of
    // the alert. After day 8 the next login is day 1 again, and so is the last one, which comes
    // two days after day 2.
    const struct {
        int daysLater;
        int day;
        std::vector<std::string> gifts;
    } logins[] = {{0, 1, {"\n光を"}},      {1, 2, {"\n英傑石を"}},
                  {1, 3, {"を1個GET!!"}},  {1, 4, {"\n光を"}},
                  {1, 5, {"\n英傑石を"}},  {1, 6, {"を1個GET!!"}},
                  {1, 7, {"\n装備を1個"}}, {1, 8, {"\n光を", "\n装備を1個GET!!\n"}},
                  {1, 1, {"\n光を"}},      {1, 2, {"\n英傑石を"}},
                  {2, 1, {"\n光を"}}};
    inject("fighter.json", {{"loginBonusCollectNum", nullptr}, {"lastLoginBonusCollectDate", nullptr}});
    for (const auto& [daysLater, day, gifts] : logins) {
        // There is no playtest object before the first launch. Later passes restart the same game
        // with the clock moved on by whole days.
        playtest ? restart(daysLater * Day) : start();
        EXPECT_EQ(fighter().loginBonusCollectNum, day);
        wait(800);
        // Pressed before the alert has come, this must not close the popup. Once the alert is
        // there, one press closes it and another the popup.
        press("閉じる");
        ASSERT_EQ(overlay(), "scenes/login") << "it stays until its alert has been read";
        wait(300);
        for (const std::string& gift : gifts)
            EXPECT_THAT(alert(), HasSubstr(gift)) << "day " << day;
        press("閉じる");
        press("閉じる");
        EXPECT_EQ(overlay(), "");
    }
    // Days 7 and 8 bring one piece of equipment each, and the round passes them once.
    EXPECT_EQ(fighter().ownedEquipments.size(), 2);
}

// The phoenix is on its way while the popup opens; what it brings must wait for the player to close it.
TEST_F(PopupTest, TheLoginPopupStaysUntilClosedAndTheDaysEquipmentComesAfterIt) {
    inject("fighter.json",
           {{"loginBonusCollectNum", 6}, {"lastLoginBonusCollectDate", calendarDay(StartTime - Day)}});
    for (const int day : {7, 8}) {
        day == 7 ? start() : restart(Day);
        wait(5000);
        ASSERT_EQ(overlay(), "scenes/login") << "day " << day;
        EXPECT_THAT(alert(), HasSubstr("\n装備を1個GET!!"));
        press("閉じる");
        EXPECT_EQ(alert(), "");
        ASSERT_EQ(overlay(), "scenes/login");
        press("閉じる");
        EXPECT_TRUE(waitUntil([&] { return overlay() == "scenes/popup_equipment"; }, 1100)) << "day " << day;
        // Day 7 leaves one piece and day 8, after the restart, two.
        EXPECT_THAT(fighter().ownedEquipments, SizeIs(day - 6));
        wait(2400);
        EXPECT_EQ(overlay(), "");
        EXPECT_EQ(alert(), "");
    }
}

// Whatever the seed of a launch, the calendar pays the same items.
TEST_F(PopupTest, TheCalendarsItemsDoNotChangeWithTheSeed) {
    const auto itemsOf = [](const LoginBonus& calendar) {
        std::vector<double> items;
        for (const LoginBonus::Day& rewards : calendar.baseBonusData) {
            for (const LoginReward& reward : rewards) {
                if (reward.name == LoginRewardKind::Item)
                    items.push_back(reward.value);
            }
        }
        return items;
    };
    std::vector<std::string> messages;
    std::vector<std::vector<double>> calendars;
    for (const std::uint64_t seed : {1, 3}) {
        // Injected again in each pass, so that both launches pay day 3, whose gift is an item, and
        // differ in the seed alone.
        inject("fighter.json",
               {{"loginBonusCollectNum", 2}, {"lastLoginBonusCollectDate", calendarDay(StartTime - Day)}});
        options.seed = seed;
        start();
        ASSERT_TRUE(waitUntil([&] { return !alert().empty(); }, 2000));
        messages.push_back(alert());
        // Read before quit, while the fighter still exists.
        calendars.push_back(itemsOf(fighter().loginBonus));
        quit();
    }
    EXPECT_THAT(messages[0], HasSubstr("を1個GET!!"));
    EXPECT_EQ(messages[0], messages[1]);
    EXPECT_EQ(calendars[0], calendars[1]);
}

TEST_F(PopupTest, SettingsAndAReviewSurviveARestart) {
    options.config.server = "http://127.0.0.1:9";
    // Tells whether the review popup came up. Once a review has been given, the same button no
    // longer opens it.
    const auto openReview = [&] {
        press("レビュー");
        wait(200);
        return hasText("不具合を報告");
    };
    start();
    tapAndWait({45, 43});
    // These two taps flip the switches for notifications and performance, which are read back
    // after the restart.
    tap(420, 368);
    tap(420, 468);
    ASSERT_TRUE(openReview());
    press("不具合を報告");
    ASSERT_TRUE(openReview());
    hammer("★★★★★");
    // Both addresses appear once, although the stars were tapped several times.
    EXPECT_THAT(run("outbox")["urls"], ElementsAre("http://127.0.0.1:9/side/morvane/report.php",
                                                   "http://127.0.0.1:9/side/morvane/sc.php"));
    restart();
    EXPECT_FALSE(app().context().setting.notification);
    EXPECT_TRUE(app().context().setting.performance);
    tapAndWait({45, 43});
    EXPECT_FALSE(openReview());
}

TEST_F(PopupTest, TheRecommendedAppsCoverTheSettingsAndCloseFirst) {
    start();
    tapAndWait({45, 43});
    press("オススメ自社アプリ");
    wait(200);
    EXPECT_TRUE(hasText("Morvane"));
    tapAt(CloseMark);
    EXPECT_FALSE(hasText("Morvane"));
    // The same point closed only the upper popup. It takes a second tap there to close the
    // settings.
    EXPECT_EQ(overlay(), "scenes/popup_setting");
    tapAt(CloseMark);
    EXPECT_EQ(overlay(), "");
}

TEST_F(PopupTest, TheCardsOfHeroAndGeneralNameTheNextDoubling) {
    inject("fighter.json", {{"level", 10}, {"lights", 1000}});
    // At level 30 the general has already passed that doubling, so the card names level 50. The
    // hero at level 10 still has 30 ahead.
    inject("bushos.json", {{"0", {{"level", 30}}}});
    startOn(Tab::Characters);
    tapAndWait({50, rowButtonCenter(0).y});
    EXPECT_THAT(texts(), IsSupersetOf({"所属王朝：魏", "レベル30で主人公攻撃力を2倍"}));
    tap(320, 20);
    EXPECT_EQ(overlay(), "scenes/popup_fighter");
    tap(580, 138);
    wait(1000);

    const Busho& busho = fighter().bushos[0];
    tapAndWait({50, rowButtonCenter(1).y});
    EXPECT_THAT(texts(), IsSupersetOf({"レベル50で武将攻撃力を2倍", "？？？"}));
    // A skill that is still locked shows question marks and its level, never its name.
    EXPECT_THAT(texts(), Not(Contains(busho.skills[0].effect.name)));
    EXPECT_TRUE(hasText(formatText("Lv. %dで解放", busho.skills[0].unlockLevel)));
    tap(565, 238);
    EXPECT_EQ(overlay(), "scenes/zukan");
}

class CheatTest : public PopupTest {
protected:
    // The game is already running when a test body begins, so a save injected there would not
    // reach this launch.
    void SetUp() override { start(); }

    // With empty fields, and without the slash that a tap on its square would be as well.
    void openMenu() { app().context().navigator.showCheat(); }
    void enter(const std::string& command, const std::string& number) {
        openMenu();
        // The number field lies on the same row as its command. It has to be tapped first, so that
        // the typed text goes into it.
        tap(220, placeOf(command).y);
        run("type " + number);
        press(command);
    }
};

TEST_F(CheatTest, NumbersThatTheGameCannotBearDoNothing) {
    for (const char* number : {"x", "12x", "inf", "nan", "1e999"}) {
        for (const char* command :
             {"指定数の英傑結晶を取得", "10のN乗の光を取得", "英傑石を取得", "指定ステージへ移動"})
            enter(command, number);
    }
    // 10 to the power of 309 is more than a double can hold, as is 1e999 above.
    enter("10のN乗の光を取得", "309");
    for (const char* number : {"0", "-3", "0.5", "99999", "1e30"})
        enter("指定ステージへ移動", number);
    fighter().settle();
    EXPECT_EQ(fighter().jewels + fighter().lights + fighter().crystals, 0);
    EXPECT_EQ(fighter().stage->id, 1);

    enter("指定数の英傑結晶を取得", "1e308");
    // The sum of 2e308 would be infinite, so the second gift is dropped and the first one stays.
    enter("指定数の英傑結晶を取得", "1e308");
    EXPECT_EQ(fighter().jewels, 1e308);
}

TEST_F(CheatTest, EachCommandReachesItsGoal) {
    enter("10のN乗の光を取得", "100");
    enter("英傑石を取得", "40");
    enter("指定ステージへ移動", "75");
    press("シナリオ全解放");
    press("武将全解放");
    // A power worked out in floating point may miss 1e100 by a rounding step, which this
    // comparison allows.
    EXPECT_DOUBLE_EQ(fighter().lights, 1e100);
    EXPECT_EQ(fighter().crystals, 40);
    EXPECT_EQ(fighter().stage->id, 75);
    EXPECT_EQ(fighter().openIkusabaIds.size(), 30);
    EXPECT_EQ(fighter().getUnlockedBushos().size(), fighter().bushos.size());

    openMenu();
    hammer("転生");
    wait(4000);
    EXPECT_EQ(scene(), "scenes/select_ocho");
    // The button was struck several times, yet a single rebirth is counted.
    EXPECT_EQ(fighter().tenseiCount, 1);
    EXPECT_EQ(fighter().jewels, 1);
}

} // namespace
} // namespace morvane::testing
