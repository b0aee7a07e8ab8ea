/*
 * Plays the battlefield stories, the unlock cinematics and the banter in the running game, and
 * checks what shows, what sounds and whether taps still reach the fight. Some tests get there by
 * play, from a save injected before the start; others add a view straight to the top of the
 * display with their own callbacks. Waits in milliseconds set the moment of each check, so the
 * order and length of the waits are part of what is tested.
 */
#include "game/story_test.hpp"
#include "platform/display/text.hpp"
#include "playtest/visible_texts.hpp"
#include "views/story/busho_open.hpp"
#include "views/story/cut_in.hpp"
#include "views/story/cut_in_cell.hpp"
#include "views/story/morvane_story.hpp"

namespace morvane::testing {

namespace {

class CutSceneTest : public StoryTest {
protected:
    // Counts from 0; story(0) is the one that follows the boss of stage 10, which
    // fellBattlefieldBoss sets up.
    const Ikusaba& story(std::size_t index) { return fighter().ikusabas.findAll().at(index); }
    Group& top() { return app().display().top(); }

    // Buys through the row's button and returns at once, so the callers' waits count from that
    // tap. The reference is to the fighter's own general, whose level the caller can then watch.
    Busho& unlockFirstBusho() {
        inject("fighter.json", {{"lights", 100}});
        startOn(Tab::Characters);
        wait(3000);
        run("outbox");
        tapAt(rowButtonCenter(1));
        return fighter().bushos.front();
    }

    // The stage is entered with its enemies already met up to the last, and a general of level 400
    // does the killing, so no tap is needed. It returns nothing because ASSERT_TRUE works only in
    // void functions.
    void fellBattlefieldBoss() {
        inject("stage.json", {{"id", 10}, {"encounteredEnemies", BattleStage::LAST_ENEMY_NUM}});
        inject("bushos.json", {{"0", {{"level", 400}, {"isCollected", true}}}});
        start();
        ASSERT_TRUE(waitUntil([&] { return fighter().stage->enemy->isDefeated(); }));
    }

    // The first tap on a dialogue of the ruler's does nothing.
    void hearRuler(int lines) {
        ASSERT_TRUE(waitUntil([&] { return hasText("曹操"); }));
        wait(2000);
        // One tap more than there are lines: hearRuler(2) taps three times, as the first is lost.
        for (int i = 0; i <= lines; ++i) {
            tap(CENTER_X, 300);
            wait(400);
        }
    }

    // Stage 11 follows the 10 that fellBattlefieldBoss injects. The attack and the music are
    // checked with no further wait, so both must be back by the time the stage changes.
    void expectPlayToGoOnAtTheNextStage() {
        ASSERT_TRUE(waitUntil([&] { return fighter().stage->id == 11; }));
        EXPECT_TRUE(areGeneralsAttacking());
        EXPECT_GE(musicVolume(), MusicVolume);
    }

    // A line that the data breaks by itself must not be broken again.
    void expectUnwrapped(const std::string& line, int mostLines) {
        const auto lines = std::ranges::count(line, '\n') + 1;
        EXPECT_LE(lines, mostLines) << line;
        for (const Text* text : visibleTexts(app().display())) {
            if (text->text() == line) {
                // Two lines should be 1.2 * 28 * 2 = 67.2 high. A wrap would add a line of 33.6,
                // far beyond the tolerance of 5.
                EXPECT_NEAR(text->height(), 1.2 * 28 * static_cast<double>(lines), 5) << line;
                return;
            }
        }
        ADD_FAILURE() << "not on screen: " << line;
    }

    void expectTextsOnScreen(Group& view) {
        view.visit([](Node& node) {
            if (const auto* text = dynamic_cast<Text*>(&node); text && text->isShowing()) {
                const Rect box = text->contentBounds();
                // Cutting the box to the screen less its margins leaves it unchanged only if it
                // lay wholly inside.
                EXPECT_EQ(box.intersected({20, 20, W - 20, H - 20}), box) << text->text();
            }
        });
    }
};

TEST_F(CutSceneTest, AnUnlockPlaysTheCinematicAndLetsTheScreenGoAtTheReveal) {
    const Busho& busho = unlockFirstBusho();
    wait(1100);
    tap(CENTER_X, 400);
    EXPECT_EQ(fighter().tapCount, 0);
    EXPECT_LT(musicVolume(), 0.1F);

    ASSERT_TRUE(waitUntil([&] { return hasText(busho.appear); }));
    EXPECT_EQ(timesPlayed("busho_open_taiko.mp3"), 3);
    // The same tap as before the reveal, but now it counts. A total of 1 also shows that the
    // earlier tap was dropped, not kept for later.
    tap(CENTER_X, 400);
    EXPECT_EQ(fighter().tapCount, 1);

    wait(10'000);
    EXPECT_FALSE(hasText(busho.appear));
    EXPECT_FLOAT_EQ(musicVolume(), MusicVolume);
}

TEST_F(CutSceneTest, WithTheSetPiecesOffAnUnlockInterruptsNothing) {
    // Has to come before the unlock, which starts the game.
    inject("setting.json", {{"performance", false}});
    const Busho& busho = unlockFirstBusho();
    tap(CENTER_X, 400);
    wait(1500);
    EXPECT_EQ(busho.level, 1);
    EXPECT_EQ(fighter().tapCount, 1);
    EXPECT_EQ(timesPlayed("_hitokoto.mp3"), 0);
    EXPECT_FLOAT_EQ(musicVolume(), MusicVolume);
}

TEST_F(CutSceneTest, BanterComesLineByLineAndKeepsTheNextAwayForFiveSecondsALine) {
    start();
    auto& cutIn = top().add<CutInView>(app().context());
    cutIn.show({{"関羽", "一"}, {"孫尚香（呉）", "二"}});
    wait(1700);
    EXPECT_TRUE(hasText("一"));
    EXPECT_FALSE(hasText("二"));
    wait(200);
    EXPECT_TRUE(hasText("孫尚香"));
    EXPECT_EQ(timesPlayed("_ha.mp3"), 2);

    // Two lines keep the next banter away for 10,000 ms. This wait ends at 1700 + 200 + 8000 =
    // 9900, so the first call is refused; the second comes at 10,100 and is shown. The refused one
    // does not turn up by itself in between.
    wait(8000);
    cutIn.show({{"張飛", "三"}});
    wait(200);
    EXPECT_FALSE(hasText("三"));
    cutIn.show({{"張飛", "三"}});
    wait(100);
    EXPECT_TRUE(hasText("三"));
}

// isFirst means that the ruler has yet to explain battlefields; the stage and the story are the
// same in all cases.
struct StoryCase {
    bool isFirst;
    bool isSkipped;
};

class BattlefieldStoryTest : public CutSceneTest, public ::testing::WithParamInterface<StoryCase> {};

TEST_P(BattlefieldStoryTest, HoldsThePlayAndThenLeadsToTheNextStage) {
    const auto [isFirst, isSkipped] = GetParam();
    inject("tutorial.json", {{"ikusaba", !isFirst}});
    fellBattlefieldBoss();
    if (isFirst) {
        wait(1100);
        hearRuler(2);
    }
    ASSERT_TRUE(waitUntil([&] { return hasText("スキップ"); }));
    EXPECT_FALSE(areGeneralsAttacking());
    EXPECT_EQ(musicVolume(), 0);

    if (isSkipped) {
        press("スキップ");
    } else {
        readStory(story(0));
        EXPECT_FALSE(hasText("スキップ"));
    }
    if (isFirst) {
        ASSERT_TRUE(waitUntil([&] { return hasText("曹操"); }));
        // The stage must not change until the ruler's second talk has been heard.
        EXPECT_EQ(fighter().stage->id, 10);
        hearRuler(3);
    }
    expectPlayToGoOnAtTheNextStage();
    EXPECT_TRUE(fighter().tutorial.check(TutorialType::Ikusaba));
}

INSTANTIATE_TEST_SUITE_P(, BattlefieldStoryTest,
                         ::testing::Values(StoryCase{true, false}, StoryCase{true, true},
                                           StoryCase{false, false}, StoryCase{false, true}),
                         [](const auto& each) {
                             // StoryCase{true, false} becomes FirstPlayedOut; the names must
                             // differ from each other.
                             return std::string(each.param.isFirst ? "First" : "Later") +
                                    (each.param.isSkipped ? "Skipped" : "PlayedOut");
                         });

TEST_F(CutSceneTest, AStoryCompletesOnceWheneverItIsSkippedAndLeavesTheSoundAsItFoundIt) {
    start();
    wait(3000);
    const auto channels = [&] {
        std::vector<bool> playing;
        for (Channel channel = 1; channel <= ChannelCount; ++channel)
            playing.push_back(audio().isPlaying(channel));
        return playing;
    };
    const auto before = channels();
    // Each leaves the story at another moment, from its very start, through a line still sliding
    // in, to after its last line.
    const std::vector<std::function<void()>> leadUps{[] {}, [&] { wait(1500); }, [&] { wait(4999); },
                                                     [&] { wait(6000); },
                                                     [&] {
                                                         wait(15'000);
                                                         press("次へ");
                                                         wait(200);
                                                     },
                                                     // By now it is too late to skip.
                                                     [&] { readStory(story(0)); }};
    for (const auto& leadUp : leadUps) {
        int completions = 0;
        top().add<MorvaneStoryView>(app().context(), story(0), [&] { ++completions; });
        leadUp();
        // Read before the tap, since a skip takes the button away.
        const bool canSkip = hasText("スキップ");
        // Two fingers at once, so a skip that answered to each of them would complete the story
        // twice.
        tapWithTwoFingers({W - 100, 100});
        EXPECT_EQ(completions, canSkip ? 1 : 0);
        // Long enough for an unskipped story to end by itself, and for a second completion to show
        // up after a skip.
        wait(20'000);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(channels(), before);
    }
}

TEST_F(CutSceneTest, ALineCannotBeTurnedWhileItIsStillSlidingIn) {
    start();
    top().add<MorvaneStoryView>(app().context(), story(0), [] {});
    wait(15'000);
    // The first press turns to the second line. The others come 400, 600 and 900 ms after it and
    // must do nothing, or the third line would be showing.
    for (const Milliseconds pause : {400, 200, 300, 1000}) {
        press("次へ");
        wait(pause);
    }
    EXPECT_TRUE(hasText(story(0).serifs[1].messages[0].message));
    EXPECT_FALSE(hasText(story(0).serifs[2].messages[0].message));
}

TEST_F(CutSceneTest, EveryStoryAndEveryCinematicPlaysToItsEndAndFitsTheScreen) {
    start();
    // Without the count, an empty list would pass the loop unnoticed.
    ASSERT_EQ(fighter().ikusabas.findAll().size(), 30U);
    for (const Ikusaba& ikusaba : fighter().ikusabas.findAll()) {
        SCOPED_TRACE(ikusaba.name);
        bool isOver = false;
        Group& player = top().add<MorvaneStoryView>(app().context(), ikusaba, [&] { isOver = true; });
        wait(20'000);
        expectTextsOnScreen(player);
        readStory(ikusaba, [&](const std::string& line) { expectUnwrapped(line, 3); });
        wait(1600);
        expectTextsOnScreen(player);
        ASSERT_TRUE(waitUntil([&] { return isOver; }));
    }

    ASSERT_EQ(fighter().bushos.size(), 30U);
    for (const Busho& busho : fighter().bushos) {
        SCOPED_TRACE(busho.name);
        bool isOver = false;
        // No purchase is behind this cinematic, so the second callback must put up the entrance
        // line that is waited for below.
        Group& cinematic = top().add<BushoOpenView>(
            app().context(), busho, [&] { isOver = true; },
            [&] { showEntranceLine(app().display(), app().context(), busho); });
        wait(300);
        expectTextsOnScreen(cinematic);
        ASSERT_TRUE(waitUntil([&] { return hasText(busho.appear); }));
        expectUnwrapped(busho.appear, 2);
        ASSERT_TRUE(waitUntil([&] { return isOver; }));
    }
}

TEST_F(CutSceneTest, EveryLineOfBanterFitsItsCell) {
    start();
    const TalkSelector selector(fighter().services.modelHelper);
    for (const TalkSelector::Talk& talk : selector.talks) {
        for (const TalkSelector::Conversation& conversation : talk.lines) {
            for (const TalkLine& line : conversation) {
                Group& cell = top().add<CutInCellView>(app().context(), line);
                wait(FrameTime);
                expectUnwrapped(line.text, 2);
                // Removed before the next is added, so that expectUnwrapped, which stops at the
                // first match, cannot measure an older cell with the same words.
                cell.remove();
            }
        }
    }
}

} // namespace

} // namespace morvane::testing
