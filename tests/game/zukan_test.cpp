/*
 * Tests the encyclopedia, which opens over a running battle, and the stories and cinematics
 * replayed from it. A replay halts the generals and takes over the music, so the tests end it in
 * different ways, by reading to its end, skipping it or putting another overlay in its place, and
 * then check that the battle has both back. Sounds are counted through the outbox, which is
 * emptied just before a replay starts.
 */
#include "game/story_test.hpp"
#include "views/navigator.hpp"
#include "views/zukan/popup_zukan.hpp"

namespace morvane::testing {

namespace {

constexpr Point WuTab{255, 190};
constexpr Point GeneralsTab{515, 190};
constexpr Point BackButton{64, 68};
constexpr Point FirstRow{CENTER_X, 300};
constexpr Point StoryReplayButton{CENTER_X, 1002};

class ZukanTest : public StoryTest {
protected:
    // The fifth general and the story of Wu are left from an earlier run.
    ZukanTest() {
        // General 0 needs a level because areGeneralsAttacking() listens to that one. General 4 is
        // only collected, which is enough for its page to open.
        inject("bushos.json", {{"0", {{"level", 1}, {"isCollected", true}}}, {"4", {{"isCollected", true}}}});
        inject("fighter.json", {{"openIkusabaIds", {1, 11}}});
    }

    void openZukan() {
        press("図鑑");
        wait(200);
    }
    void startOnZukan() {
        start();
        wait(3000);
        openZukan();
    }
    const Ikusaba& story(std::size_t index) {
        // The index counts from zero, so the opened ids 1 and 11 are story(0) and story(10).
        return fighter().ikusabas.findAll(fighter().openIkusabaIds).at(index);
    }
    void expectBattleGivenBack() {
        // This comes first because it lets two seconds pass, in which the music can also return to
        // its volume.
        EXPECT_TRUE(areGeneralsAttacking());
        EXPECT_NEAR(musicVolume(), MusicVolume, 0.01);
    }
};

TEST_F(ZukanTest, ItExplainsItselfOnlyTheFirstTime) {
    // Replaces the value set by TabTest, which marks every help topic as read.
    inject("tutorial.json", {{"zukan", false}});
    startOnZukan();
    press("閉じる");
    EXPECT_EQ(overlay(), "scenes/zukan");
    tap(540, 118);
    EXPECT_EQ(overlay(), "");
    openZukan();
    EXPECT_FALSE(hasText("閉じる"));
}

TEST_F(ZukanTest, ADynastysTabOpensOnlyTheStoriesThatWereWon) {
    startOnZukan();
    tapAt(WuTab);
    EXPECT_FALSE(hasText(story(0).name));
    // The row below the first one holds a story not yet won.
    tapAt(FirstRow + Point{0, 120});
    EXPECT_EQ(alert(), "このストーリーはまだ解放していません");
    press("閉じる");
    wait(300);

    // A drag that begins on an open story must scroll and not open it. The wait lets the list
    // settle, so that the tap below finds the row in its place.
    drag(FirstRow, FirstRow + Point{0, 40});
    wait(1000);
    EXPECT_FALSE(hasText("演出"));
    tapAt(FirstRow);
    EXPECT_TRUE(hasText(story(10).prologue));
    EXPECT_TRUE(hasText(story(10).meigen.name));
    EXPECT_FALSE(hasText("？？？"));
    tapAt(BackButton);
    EXPECT_TRUE(hasText("？？？"));
}

TEST_F(ZukanTest, TheGridOpensOnlyTheGeneralsWhoWereEverUnlocked) {
    startOnZukan();
    tapAt(GeneralsTab);
    // The grid has four generals to a row, since general 4 begins the second. This is the last
    // cell of the first row, general 3, who was never unlocked.
    tap(515, 305);
    EXPECT_EQ(alert(), "未解放の武将です");
    press("OK");
    wait(300);

    tap(125, 435);
    EXPECT_TRUE(hasText(fighter().bushos[4].introduction));
    tapAt(WuTab);
    EXPECT_FALSE(hasText("演出"));
}

TEST_F(ZukanTest, EveryGeneralsPageOpensDirectlyAndLeadsBackToTheGrid) {
    start();
    for (Busho& busho : fighter().bushos) {
        app().context().navigator.showZukan(&busho);
        wait(200);
        EXPECT_TRUE(hasText(busho.introduction)) << busho.name;
        // Stays empty if no encyclopedia is found, which then fails the comparison below. Tabs
        // count from zero, so 3 is the fourth.
        std::optional<std::size_t> tab;
        app().display().visit([&](Node& node) {
            if (const auto* zukan = dynamic_cast<ZukanPopup*>(&node))
                tab = zukan->activeTab();
        });
        EXPECT_EQ(tab, 3U) << "the generals' tab is lit";
    }
    tapAt(BackButton);
    tap(125, 305);
    EXPECT_TRUE(hasText(fighter().bushos[0].introduction));
}

// The banner shows through a window from x 60 to 580, between its gilt rails, and only a title is gold there.
TEST_F(ZukanTest, EveryGeneralsTitleKeepsClearOfTheBannersRightEdge) {
    constexpr float ClearStart = 566;
    constexpr float WindowEnd = 580;
    start();
    for (Busho& busho : fighter().bushos) {
        app().context().navigator.showZukan(&busho);
        wait(200);
        const Frame frame = drawFrame();
        int gilded = 0;
        for (float x = ClearStart; x < WindowEnd; ++x) {
            for (float y = 270; y < 410; ++y) {
                const Screenshot::Rgb colour = frame.at({x, y});
                // Gold is strong in red and green but weak in blue: (255, 215, 0) counts, while
                // white fails on its blue. The loops cover 14 by 140 pixels for each general.
                gilded += colour[0] > 180 && colour[1] > 140 && colour[2] < 120;
            }
        }
        EXPECT_EQ(gilded, 0) << busho.name;
    }
}

TEST_F(ZukanTest, TwoFingersStartOneReplayWhichCoversTheEncyclopediaToItsEnd) {
    startOnZukan();
    tapAt(FirstRow);
    // Empties the outbox, so that the count below covers only the replay.
    run("outbox");
    tapWithTwoFingers(StoryReplayButton);
    EXPECT_EQ(timesPlayed("white.mp3"), 1);
    EXPECT_FALSE(areGeneralsAttacking());

    readStory(story(0));
    // The flash sounds once more at the end. Each look empties the outbox, so the opening one is
    // not counted again.
    ASSERT_TRUE(waitUntil([&] { return timesPlayed("white.mp3") == 1; }));
    wait(2000);
    // The replay still covers the page here, so this tap must not reach the back button beneath;
    // the story's page is still there afterwards.
    tapAt(BackButton);
    wait(2000);
    EXPECT_TRUE(hasText(story(0).prologue));
    expectBattleGivenBack();

    tapAt(StoryReplayButton);
    press("スキップ");
    expectBattleGivenBack();
}

TEST_F(ZukanTest, AReplayCutShortByAnotherOverlayGivesTheBattleBack) {
    startOnZukan();
    tapAt(FirstRow);
    tapAt(StoryReplayButton);
    wait(6000);
    app().context().navigator.showZukan();
    // No time passes before this check: the replay's channels must fall silent as soon as the
    // overlay changes.
    for (Channel channel = ReservedAudioChannels + 1; channel <= ChannelCount; ++channel)
        EXPECT_FALSE(audio().isActive(channel));
    expectBattleGivenBack();
}

TEST_F(ZukanTest, AReplayThatGivesWayToTheBattlesOwnStoryLeavesTheGeneralsAtRest) {
    // The stage is at its last enemy and the fighter is strong, so one slash brings on the
    // battle's own story while the replay is running.
    inject("stage.json", {{"id", 10}, {"encounteredEnemies", BattleStage::LAST_ENEMY_NUM}});
    inject("fighter.json", {{"level", 1000}});
    startOnZukan();
    tapAt(FirstRow);
    tapAt(StoryReplayButton);
    fighter().slash();
    ASSERT_TRUE(waitUntil([&] { return overlay().empty(); }));
    // The replay is gone, but the next story has taken its place, so generals and music must wait
    // until that one is skipped.
    EXPECT_FALSE(areGeneralsAttacking());
    EXPECT_EQ(musicVolume(), 0);

    press("スキップ");
    expectBattleGivenBack();
}

TEST_F(ZukanTest, ACinematicStartsOnceAndGivesTheMusicBackWhenItIsCutShort) {
    startOnZukan();
    tapAt(GeneralsTab);
    tap(125, 305);
    run("outbox");
    tapWithTwoFingers({W - 210, CENTER_Y + 60});
    wait(1500);
    EXPECT_EQ(timesPlayed("_hitokoto.mp3"), 1);
    // Well below the usual 0.4, so the battle's music has given way to the cinematic.
    EXPECT_LT(musicVolume(), 0.1F);
    app().context().navigator.showZukan();
    expectBattleGivenBack();
}

} // namespace

} // namespace morvane::testing
