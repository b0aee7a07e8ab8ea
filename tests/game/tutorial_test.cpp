/*
 * Plays the first run of the game by touch, from the prologue through the guided battle to the
 * choice of a dynasty, and checks what is kept after a restart. The helpers of FirstRunTest carry
 * the play forward, so they must be called in the order of the story.
 */
#include "game/first_run.hpp"
#include "models/fighter.hpp"

namespace morvane::testing {

namespace {

using ::testing::Contains;

using TutorialTest = FirstRunTest;

TEST_F(TutorialTest, AFreshInstallIsPlayedByTouchToABattleScreenThatOwesNothingToTheTutorial) {
    playToBattleScreen();
    const Fighter& fighter = app().context().fighter;
    EXPECT_EQ(fighter.level, 1);
    // The slashes of the guided battle must not show up in the real fighter's count.
    EXPECT_EQ(fighter.tapCount, 0);
    EXPECT_FALSE(fighter.isUnlockedBusho());
    EXPECT_FALSE(fighter.bushos.front().isCollected);
    EXPECT_TRUE(fighter.killerTechs.front().isLocked());

    restart();
    EXPECT_EQ(scene(), "scenes/game");
}

TEST_F(TutorialTest, AQuitInTheMiddleBringsThePrologueBackAndSavesNothingOfTheBattle) {
    start();
    readPrologue();
    playToFirstUnlock();
    wait(1500);
    restart();

    // The flag is still false, so the restart begins with the prologue again, and the whole way
    // must be playable a second time.
    EXPECT_EQ(saved("tutorial.json")["gameTutorial"], false);
    EXPECT_EQ(saved("bushos.json")[0]["level"], 0);
    EXPECT_EQ(scene(), "");
    readPrologue();
    playToFirstUnlock();
    playToDynastySelection();
}

TEST_F(TutorialTest, APageTypesItselfOutUnlessATapCompletesItAndOnlyTheButtonTurnsIt) {
    start();
    wait(1000);
    EXPECT_FALSE(hasText("次へ"));
    EXPECT_FALSE(hasText("SKIP"));
    tap(70, 35);
    wait(300);
    EXPECT_TRUE(hasText("次へ"));

    // Once the page is complete, a tap elsewhere must leave every text as it was.
    const auto page = texts();
    tap(CENTER_X, CENTER_Y);
    wait(300);
    EXPECT_EQ(texts(), page);

    press("次へ");
    EXPECT_FALSE(hasText("次へ"));
    EXPECT_TRUE(waitUntil([&] { return hasText("次へ"); }));
}

TEST_F(TutorialTest, ADebugBuildCanSkipToTheDynastySelection) {
    // This must be set before start(), which brings up the app with these options.
    options.config.isDebug = true;
    start();
    press("SKIP");
    EXPECT_EQ(scene(), "scenes/select_ocho");
    restart();
    EXPECT_EQ(scene(), "scenes/select_ocho");
}

TEST_F(TutorialTest, TapsInALinesFirstSecondNeitherCloseItNorReachTheBoss) {
    start();
    readPrologue();
    // Only 400 ms of the line have passed, so these taps fall within its first second.
    wait(400);
    const auto before = texts();
    slash(5);
    EXPECT_EQ(texts(), before);

    hearGuide(2);
    slash(9);
    wait(500);
    // The loss comes from the nine later slashes alone. Had the earlier five counted, less would
    // remain.
    EXPECT_THAT(texts(), Contains("1.12e+100/1.23e+100"));
    EXPECT_FALSE(hasText("曹操"));
}

} // namespace

} // namespace morvane::testing
