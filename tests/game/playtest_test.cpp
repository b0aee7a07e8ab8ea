/*
 * Sends text commands to a running game through the playtest object and checks the JSON answers
 * against what the game itself shows, counts or plays. Some tests first lay a full-screen cover
 * over the game, so that touches meet only the nodes the test has added. Time passes by command,
 * which lets the clocks be compared with exact numbers.
 */
#include "game/game_test.hpp"
#include "platform/display/shape.hpp"
#include "platform/display/text.hpp"

namespace morvane::testing {

namespace {

using ::testing::ElementsAre;

class PlaytestTest : public GameTest {
protected:
    // A layer over whatever the game shows.
    Group& startCovered() {
        start();
        // The game must be running before its display can be reached. The rectangle swallows
        // touches that nothing added later on the cover takes, so the game below never reacts to
        // them.
        Group& cover = app().display().top().add<Group>();
        cover.add<Rectangle>(W, H).at(CENTER_X, CENTER_Y).swallowInput();
        return cover;
    }
};

TEST_F(PlaytestTest, AWrongLineIsAnsweredWithAnErrorAndChangesNothing) {
    start();
    for (const char* line : {"", "dance", "wait", "wait -1", "wait nan", "wait 5000ms", "wait 5000 6",
                             "tap 1", "tap 1e99 0", "down 1 2", "press", "press 誰もいない",
                             "shot /proc/no/file.png", "resume", "resume 9 9", "open-url", "look \xFF"}) {
        const Json answer = playtest->execute(line);
        EXPECT_EQ(answer["ok"], false) << line;
        EXPECT_TRUE(answer["error"].is_string()) << line;
    }
    // Had one of the wrong waits or resumes been carried out in part, the clock would have moved.
    EXPECT_EQ(playtest->now(), StartTime);
}

TEST_F(PlaytestTest, LooksAtAndPressesOnlyWhatCanBeSeen) {
    Group& cover = startCovered();
    std::vector<int> pressed;
    const auto addButton = [&](Group& parent, int id, Point place) -> Text& {
        Text& text = parent.add<Text>("試 し", TextStyle()).at(place);
        text.onTap([&pressed, id] { pressed.push_back(id); });
        return text;
    };
    // Buttons 1 and 2 can be seen. Button 3 is hidden, 4 lies left of the screen, and 5 sits 200
    // below the origin of a container only 100 high.
    addButton(cover, 1, {100, 100});
    addButton(cover.add<Group>().at(200, 0), 2, {100, 300});
    addButton(cover, 3, {100, 500}).hidden();
    addButton(cover, 4, {-100, 500});
    addButton(cover.add<Container>(100, 100).at(300, 700), 5, {0, 200});

    EXPECT_EQ(std::ranges::count(texts(), "試 し"), 2);
    // The last text is the one in front. Its place is given on the screen, not in its group: 200 +
    // 100 = 300 across.
    const Json front = run("look")["texts"].back();
    EXPECT_EQ(front["x"], 300);
    EXPECT_EQ(front["y"], 300);
    // Of two equal texts the press reaches the front one, button 2. Button 1 has to be tapped by
    // its place.
    press("試 し");
    tap(100, 100);
    EXPECT_THAT(pressed, ElementsAre(2, 1));
}

TEST_F(PlaytestTest, AnAlertCanBeReadAndAnsweredAtOnce) {
    start();
    std::optional<std::size_t> answer;
    const Handle asking = app().alerts().show({"確認", "出陣しますか？", {"はい", "いいえ"}},
                                              [&](std::size_t button) { answer = button; });
    EXPECT_EQ(
        run("look")["alert"],
        Json::parse(R"({"title": "確認", "message": "出陣しますか？", "buttons": ["はい", "いいえ"]})"));
    press("いいえ");
    // Buttons count from 0, so the second one answers 1, and it does so without any wait.
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(run("look")["alert"], nullptr);
}

TEST_F(PlaytestTest, WhileSuspendedOnlyTheWallClockMovesAndNoFingerIsDown) {
    Group& cover = startCovered();
    int seconds = 0;
    cover.every(1000, [&] { ++seconds; });
    std::vector<TouchPhase> phases;
    cover.add<Rectangle>(W, H).onTouch(
        [&](const Touch& touch) { return phases.push_back(touch.phase), true; });

    wait(2000);
    run("down 1 10 10");
    run("suspend");
    wait(5000);
    EXPECT_EQ(playtest->execute("tap 10 10")["ok"], false);
    run("resume 600");
    EXPECT_EQ(seconds, 2);
    // 2 s of play, 5 s waited while suspended and the 600 s given to resume make 607. The timer
    // above saw only the first 2.
    EXPECT_EQ(playtest->now(), StartTime + 607);
    EXPECT_THAT(phases, ElementsAre(TouchPhase::Began, TouchPhase::Cancelled));
}

TEST_F(PlaytestTest, TheOutboxTellsEachThingOnce) {
    start();
    // Empties the outbox of whatever the start put there, so that the next answer holds just the
    // one sound.
    run("outbox");
    const std::string name = AudiosDir + "hato_tap.mp3";
    app().audio().play(app().audio().load(name));
    EXPECT_EQ(run("outbox")["sounds"], Json::array({name}));
    EXPECT_EQ(run("outbox")["sounds"], Json::array());
}

TEST_F(PlaytestTest, OnlyTheSimulatorIsQuietAndHasAGrid) {
    const auto countLines = [&] {
        int lines = 0;
        app().display().top().visit([&](Node& node) { lines += dynamic_cast<Line*>(&node) ? 1 : 0; });
        return lines;
    };
    start();
    EXPECT_EQ(app().audio().masterVolume(), 1);
    EXPECT_EQ(countLines(), 0);
    // The changed option takes effect at the next launch, hence the restart.
    options.config.isSimulator = true;
    restart();
    EXPECT_FLOAT_EQ(app().audio().masterVolume(), 0.01F);
    EXPECT_EQ(countLines(), 23 + 13);
}

} // namespace

} // namespace morvane::testing
