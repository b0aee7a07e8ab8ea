#include "autoplay/late_game.hpp"
#include "game/first_run.hpp"
#include "libraries/format.hpp"
#include "models/fighter.hpp"
#include "views/context.hpp"
#include "views/tab/tab_layout.hpp"

namespace morvane::testing {

namespace {

using ::testing::Contains;
using ::testing::IsSupersetOf;

constexpr Point Field{CENTER_X, 400};
constexpr float StageNumberBottom = 70;
constexpr Point LightsCounter{310, 172};
constexpr float Nearby = 20;
constexpr Point WuSeal{490, 748};
constexpr int HeroRow = 0;
constexpr int FirstGeneralRow = 1;

// One player's road through the game, by touches on what is shown and by waiting. The model is only read, to
// say what the player should see; it is never called to move the game on.
class JourneyTest : public FirstRunTest {
protected:
    Fighter& fighter() { return app().context().fighter; }

    void tapAt(Point point) { tap(point.x, point.y); }

    // The visible text whose middle lies there; empty if there is none.
    std::string textAt(Point place) {
        const Json look = run("look");
        for (const Json& text : look["texts"]) {
            if (length(Point{text["x"], text["y"]} - place) < Nearby)
                return text["text"];
        }
        return "";
    }
    // The middle and largest of the stage numbers at the top, which shake as a boss comes.
    std::string stageShown() {
        std::string shown;
        float largest = 0;
        const Json look = run("look");
        for (const Json& text : look["texts"]) {
            if (text["y"] < StageNumberBottom && text["height"] > largest) {
                largest = text["height"];
                shown = text["text"];
            }
        }
        return shown;
    }
    // The middle of the visible text of that name that lies furthest right.
    Point rightmostOf(const std::string& wanted) {
        Point place;
        const Json look = run("look");
        for (const Json& text : look["texts"]) {
            if (text["text"] == wanted && text["x"] > place.x)
                place = {text["x"], text["y"]};
        }
        EXPECT_NE(place, Point()) << "no text " << wanted;
        return place;
    }
    std::string lightsShown() { return textAt(LightsCounter); }
    Json alert() { return run("look")["alert"]; }

    // The ruler of Wei, in the middle of the screen.
    bool isRulerSpeaking() {
        return std::ranges::any_of(run("look")["texts"], [&](const Json& text) {
            return text["text"] == "曹操" && text["y"] > Field.y && text["y"] < CENTER_Y;
        });
    }
    void hearRulerOut() {
        ASSERT_TRUE(waitUntil([&] { return isRulerSpeaking(); }, 10'000));
        for (int taps = 0; taps < 20 && isRulerSpeaking(); ++taps) {
            wait(1500);
            tap(Field.x, 900);
        }
        ASSERT_FALSE(isRulerSpeaking());
    }

    // The way a patient player grows: slash, buy the hero's and the first general's next levels, close what
    // explains itself and call back a boss that escaped, until `isDone` or the limit of game time.
    bool fightUntil(const std::function<bool()>& isDone, int seconds) {
        for (int second = 0; second < seconds; ++second) {
            if (isDone())
                return true;
            if (hasText("閉じる"))
                press("閉じる");
            if (second % 5 == 0) {
                tapAt(rowButtonCenter(HeroRow));
                tapAt(rowButtonCenter(FirstGeneralRow));
            }
            if (second % 20 == 0 && hasText("戦闘再開"))
                press("戦闘再開");
            slash(10);
        }
        return isDone();
    }

    void readStory(const Ikusaba& story) {
        ASSERT_TRUE(waitUntil([&] { return hasText("次へ"); }, 15'000));
        EXPECT_TRUE(hasText("スキップ"));
        std::vector<std::string> seen;
        for (int page = 0; hasText("次へ"); ++page) {
            const auto shown = texts();
            seen.insert(seen.end(), shown.begin(), shown.end());
            if (page == 3)
                shot("journey-4-story");
            press("次へ");
            wait(800);
        }
        EXPECT_THAT(seen, Contains(story.serifs.front().messages.front().message));
        EXPECT_THAT(seen, Contains(story.serifs.back().messages.back().message));
    }
};

TEST_F(JourneyTest, OnePlayerGoesFromAFreshInstallThroughAStoryAndFromALateSaveThroughARebirth) {
    // A fresh install: the prologue, the guided first battle and the choice of Wei.
    playToBattleScreen();

    // The day's first login pays, and the ruler greets the newcomer.
    ASSERT_TRUE(waitUntil([&] { return !alert().is_null(); }, 5000));
    EXPECT_EQ(overlay(), "scenes/login");
    EXPECT_EQ(alert()["message"], "\n光を50個GET!!");
    press("閉じる");
    press("閉じる");
    EXPECT_EQ(overlay(), "");
    hearRulerOut();
    shot("journey-1-battle");

    // The first general is freed from the generals' page with the lights of a few foot soldiers.
    press("武将");
    wait(1500);
    EXPECT_THAT(texts(), IsSupersetOf({"英傑", "???", "解放"}));
    ASSERT_TRUE(fightUntil([&] { return fighter().lights >= fighter().bushos.front().unlockCost; }, 120));
    tapAt(rowButtonCenter(FirstGeneralRow));
    ASSERT_TRUE(waitUntil([&] { return hasText("夏侯惇"); }));
    wait(8000);
    shot("journey-2-general");

    // The first boss comes after ten encounters, explains itself once, and falls to taps.
    ASSERT_TRUE(fightUntil([&] { return hasText("ボスHP"); }, 300));
    EXPECT_TRUE(hasText("ボス戦"));
    EXPECT_EQ(stageShown(), "1");
    ASSERT_TRUE(fightUntil([&] { return stageShown() == "2"; }, 120));

    // The tenth stage is a battlefield. The ruler speaks of it as its boss comes, and again once it has
    // fallen; its story is told to the end, and then the ruler sends the player on.
    ASSERT_TRUE(fightUntil([&] { return stageShown() == "10" && isRulerSpeaking(); }, 900));
    hearRulerOut();
    shot("journey-3-boss");
    ASSERT_TRUE(fightUntil([&] { return isRulerSpeaking(); }, 120));
    hearRulerOut();
    const Ikusaba& story = *fighter().stage->ikusaba;
    EXPECT_EQ(story.name, "七星の宝刀");
    readStory(story);
    hearRulerOut();
    ASSERT_TRUE(waitUntil([&] { return stageShown() == "11"; }, 5000));
    quit();
    EXPECT_EQ(saved("tutorial.json")["ikusaba"], true);
    EXPECT_THAT(saved("fighter.json")["openIkusabaIds"], Contains(1));
    EXPECT_EQ(saved("stage.json")["id"], 11);
    EXPECT_GE(saved("bushos.json")[0]["level"], 1);

    // Thirty hours in, as a player of Shu with every general.
    std::filesystem::remove_all(sandbox.folders().documents);
    saveLateGame(sandbox.folders().documents, *options.clock);
    start();
    wait(3000);
    EXPECT_EQ(scene(), "scenes/game");
    EXPECT_EQ(overlay(), "");
    EXPECT_EQ(stageShown(), std::to_string(fighter().stage->id));
    shot("journey-5-late");

    // A rebirth, from the last row of the techniques' page, pays jewels and leads into another dynasty.
    press("必殺");
    wait(1500);
    drag({CENTER_X, 1000}, {CENTER_X, 700});
    wait(1000);
    tapAt(rightmostOf("転生"));
    wait(500);
    const double earned = fighter().calcJewels();
    const std::string jewels = formatNumber(earned);
    EXPECT_THAT(texts(), IsSupersetOf(std::vector<std::string>{"転生報酬", jewels}));
    press("転生する");
    wait(3000);
    ASSERT_EQ(scene(), "scenes/select_ocho");
    EXPECT_TRUE(hasText("国を選択してください"));
    wait(2000);
    tapAt(WuSeal);
    wait(300);
    press("この国に決定");
    wait(2000);
    EXPECT_EQ(scene(), "scenes/game");
    EXPECT_EQ(stageShown(), "1");
    EXPECT_TRUE(hasText(jewels));
    EXPECT_TRUE(hasText("レビューをお願いします！"));
    press("閉じる");

    // The jewels summon a sacred treasure, after a word on what treasures are.
    press("神器");
    wait(1500);
    EXPECT_THAT(texts(), IsSupersetOf({"神器", "閉じる", "+0%"}));
    press("閉じる");
    press("召喚");
    wait(6000);
    const std::string treasure = fighter().ownedJingis().at(0)->name;
    EXPECT_THAT(texts(), IsSupersetOf(std::vector<std::string>{
                             treasure, "Lv. 1", formatNumber(earned - Jingi::getDiscoveryCost(0))}));
    EXPECT_FALSE(hasText("+0%"));
    shot("journey-6-treasure");

    // A short video pays lights.
    EXPECT_EQ(lightsShown(), "0");
    press("光獲得");
    wait(1000);
    EXPECT_EQ(overlay(), "scenes/popup_bonus");
    EXPECT_THAT(texts(), IsSupersetOf({"特別報酬", "動画視聴", "遠慮する"}));
    press("動画視聴");
    wait(1000);
    EXPECT_TRUE(hasText("報酬まで あと4秒"));
    shot("journey-7-video");
    wait(5000);
    EXPECT_EQ(alert()["title"], "視聴完了");
    press("閉じる");
    wait(3000);
    const std::string lights = lightsShown();
    EXPECT_NE(lights, "0");

    // What was won outlives an exit.
    restart();
    wait(2000);
    EXPECT_EQ(scene(), "scenes/game");
    EXPECT_EQ(overlay(), "");
    EXPECT_EQ(stageShown(), "1");
    EXPECT_EQ(lightsShown(), lights);
    press("神器");
    wait(1500);
    EXPECT_TRUE(hasText(treasure));
    EXPECT_EQ(saved("fighter.json")["ocho"], "go");
    EXPECT_EQ(saved("fighter.json")["tenseiCount"], 1);
}

} // namespace

} // namespace morvane::testing
