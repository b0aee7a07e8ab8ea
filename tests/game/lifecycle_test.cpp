/*
 * Checks what survives when the game is suspended, resumed, exited or killed: the fight, rewards
 * in flight, offline earnings, reminders and sound. An exit goes through quit() or restart(),
 * which send the exit event, while a kill is a bare playtest.reset(), after which the next start
 * has only what was saved earlier. Absences are made by moving the clock, either with a resume
 * command or through `options` before a start, so the expected earnings are exact products of
 * seconds and one soldier's lights.
 */
#include "game/battle_test.hpp"
#include "libraries/format.hpp"
#include "models/setting.hpp"
#include "platform/audio/audio.hpp"
#include "views/hud/offline_bonus.hpp"
#include "views/popups/ruler_dialogue.hpp"

namespace morvane::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class LifecycleTest : public BattleTest {
protected:
    // Generals who fell a soldier a second while the game is away, and no video on offer.
    void injectEarners() {
        injectBusho(Chouun, 100);
        inject("ads.json", {{"offlineRewardedVideoInterval", 1e6}});
    }

    // With the generals' own drops kept out of the sum.
    double collectOfflineEarnings() {
        // Must come before the first reading of the lights, so that the difference holds nothing
        // but the earnings; the wait gives them time to arrive.
        fighter().stopBushosAutoAttack();
        const double before = fighter().lights;
        takeOfflineEarnings();
        wait(5000);
        return fighter().lights - before;
    }

    bool isOfferingEarnings() { return all<OfflineBonusView>().at(0)->isShowing(); }

    // Leaves the game suspended; a caller that wants to go on must resume it.
    std::vector<std::string> suspendForReminders() {
        run("suspend");
        const Json outbox = run("outbox");
        std::vector<std::string> reminders;
        for (const Json& reminder : outbox["reminders"])
            reminders.push_back(reminder["text"]);
        return reminders;
    }
};

TEST_F(LifecycleTest, TheFirstScreenFollowsFromTheTutorialAndTheDynasty) {
    // The prologue comes first unless it was fought or is skipped; after that, the dynasty alone
    // decides between selection and battle.
    const struct {
        bool hasFought;
        bool skipsTutorial;
        Json ocho;
        const char* scene; // none under the prologue
    } cases[] = {{false, false, nullptr, ""},
                 {false, false, "go", ""},
                 {false, true, nullptr, "scenes/select_ocho"},
                 {false, true, "go", "scenes/game"},
                 {true, false, nullptr, "scenes/select_ocho"},
                 {true, false, "go", "scenes/game"}};
    for (const auto& each : cases) {
        inject("tutorial.json", {{"gameTutorial", each.hasFought}});
        // Each round patches the saves of the one before. A null removes the key in a merge patch,
        // which clears the "go" left by an earlier case.
        inject("fighter.json", {{"ocho", each.ocho}});
        options.config.SkipTutorial = each.skipsTutorial;
        start();
        EXPECT_EQ(scene(), each.scene) << each.hasFought << each.skipsTutorial << each.ocho;
        quit();
    }
}

TEST_F(LifecycleTest, TheRulerGreetsUntilHeardOutAndTheLoginBonusComesOnceADay) {
    inject("tutorial.json", {{"ocho", false}});
    start();
    // The greeting has not been heard out yet, so it must come again after this restart.
    restart();
    wait(2100);
    for (int taps = 0; taps < 10 && !all<RulerDialogue>().empty(); ++taps)
        tap(320, 900);
    EXPECT_TRUE(fighter().tutorial.check(TutorialType::Ocho));

    // The game's day starts at noon in these tests, so a full day later is safely the next date,
    // and the restart after it falls on that same date.
    restart(86'400);
    EXPECT_THAT(all<RulerDialogue>(), IsEmpty());
    EXPECT_EQ(overlay(), "scenes/login");
    restart();
    EXPECT_EQ(overlay(), "");
    EXPECT_EQ(fighter().crystals, 5);
}

TEST_F(LifecycleTest, AnExitKeepsTheFightWhereItWas) {
    injectStage(3, 10);
    inject("fighter.json", {{"level", 30}});
    start();
    fellEnemy();
    const double taps = fighter().tapCount;
    restart();
    EXPECT_EQ(fighter().tapCount, taps);
    // The lights of the one enemy felled, neither lost nor doubled by the exit.
    EXPECT_EQ(fighter().lights, fighter().stage->zakoLights);
    EXPECT_EQ(fighter().stage->id, 3);
    EXPECT_TRUE(hasText("ボスHP"));
}

TEST_F(LifecycleTest, WhatIsStillInTheAirIsSavedAtASuspendAndNotPaidAgain) {
    // The crystals cover the three items exactly: 190 + 7 found - 190 spent leaves the 7 expected
    // below.
    inject("fighter.json", {{"crystals", 190}, {"mp", 0}});
    start();
    wait(1000);
    fellEnemy();
    fighter().findCrystals(7);
    for (const ItemId id : {ItemId::Lights, ItemId::Kill, ItemId::MpRecover})
        fighter().useItem(fighter().findItemById(id));
    wait(100);
    // The test has a point only while nothing has landed yet, hence the short wait before it.
    ASSERT_EQ(fighter().lights, 0);
    // Two soldiers, one felled by hand and one by the Kill item, plus the chest from the Lights
    // item.
    const double owed = fighter().stage->zakoLights * (2 + Item::ChestLightsFactor);

    run("suspend");
    const Json save = saved("fighter.json");
    EXPECT_EQ(save["lights"], owed);
    EXPECT_EQ(save["crystals"], 7);
    EXPECT_EQ(save["mp"], 15);
    EXPECT_EQ(save["totalKillZako"], 2);

    run("resume 1");
    // Long enough for anything still in flight to land; a second payment would push the sums above
    // what was saved.
    wait(15'000);
    EXPECT_EQ(fighter().lights, owed);
    EXPECT_EQ(fighter().crystals, 7);
    EXPECT_EQ(fighter().totalKillZako, 2);
}

TEST_F(LifecycleTest, OfflineEarningsAddUpUntilTheyAreTaken) {
    injectEarners();
    inject("fighter.json", {{"mp", 0}});
    start();
    EXPECT_FALSE(isOfferingEarnings());
    for (const char* resume : {"resume 3600", "resume 5"}) {
        run("suspend");
        run(resume);
    }
    EXPECT_EQ(fighter().mp, 15);
    // The two absences add up: 3600 + 5 seconds at one soldier a second.
    EXPECT_EQ(collectOfflineEarnings(), 3605 * fighter().stage->zakoLights);
    EXPECT_FALSE(isOfferingEarnings());

    run("suspend");
    run("resume 10");
    // Only the new absence counts, as the earlier 3605 seconds have been taken.
    EXPECT_EQ(collectOfflineEarnings(), 10 * fighter().stage->zakoLights);
}

TEST_F(LifecycleTest, AColdStartOffersTheTimeSinceTheGameWasKilledWhileSuspended) {
    injectEarners();
    start();
    run("suspend");
    // Without quit() the clock in `options` stays at the first start, so the 600 seconds count
    // from there; no wait came between that start and the suspend.
    playtest.reset();
    *options.clock += 600;
    start();
    EXPECT_EQ(collectOfflineEarnings(), 600 * fighter().stage->zakoLights);
    restart();
    EXPECT_FALSE(isOfferingEarnings());
}

TEST_F(LifecycleTest, OfflineEarningsWaitForTheBattleScreen) {
    injectEarners();
    inject("fighter.json", {{"ocho", nullptr}});
    start();
    restart(600);
    // The 600 seconds were earned before there was a battle screen to offer them on; joining a
    // dynasty leads to it.
    fighter().joinOcho(Ocho::Shoku);
    ASSERT_EQ(scene(), "scenes/game");
    EXPECT_EQ(collectOfflineEarnings(), 600 * fighter().stage->zakoLights);
}

TEST_F(LifecycleTest, EarningsThatWaitForTheBattleScreenOutlastAKillAndAnExit) {
    injectEarners();
    inject("fighter.json", {{"ocho", nullptr}, {"mp", 0}});
    start();
    restart(600);
    ASSERT_EQ(scene(), "scenes/select_ocho");
    // Killed in the foreground, with neither a suspend nor an exit before it.
    playtest.reset();
    *options.clock += 50;
    start();
    restart(100);
    fighter().joinOcho(Ocho::Shoku);
    ASSERT_EQ(scene(), "scenes/game");
    // 600 from the first restart and 100 from the second; the 50 seconds after the kill are not
    // part of the sum.
    EXPECT_EQ(collectOfflineEarnings(), 700 * fighter().stage->zakoLights);
    restart();
    EXPECT_FALSE(isOfferingEarnings());
}

TEST_F(LifecycleTest, EarningsWithAVideoAreLeftToTheOffer) {
    // Does not use injectEarners(), which would rule out the video that this test needs.
    injectBusho(Chouun, 100);
    inject("ads.json", {{"offlineRewardedVideoRate", 1}});
    start();
    for (const char* resume : {"resume 20000", "resume 5"}) {
        run("suspend");
        run(resume);
    }
    // Taking the earnings pays nothing by itself here; it opens the offer instead.
    EXPECT_EQ(collectOfflineEarnings(), 0);
    EXPECT_EQ(overlay(), "scenes/popup_bonus");
}

TEST_F(LifecycleTest, RemindersAreSetAtEverySuspendUnlessSwitchedOff) {
    injectEarners();
    inject("fighter.json", {{"mp", 0}});
    start();
    for (int round = 0; round < 2; ++round) {
        // The match is exact, so a second round that added to the first one's reminders would
        // fail.
        EXPECT_THAT(
            suspendForReminders(),
            ElementsAre("MPが全回復してます", "武将たちがたくさん光を集めました！今すぐゲットしよう"));
        run("resume 1");
    }
    app().context().setting.notification = false;
    EXPECT_THAT(suspendForReminders(), IsEmpty());
    // Read without an exit: the suspend alone must have saved the setting.
    EXPECT_EQ(saved("setting.json")["notification"], false);
}

TEST_F(LifecycleTest, AResumeBringsBackOnlyTheChannelsThatWerePlaying) {
    const auto playing = [&] {
        std::vector<Channel> channels;
        // Channels count from 1, so the last one is ChannelCount itself.
        for (Channel channel = 1; channel <= ChannelCount; ++channel) {
            if (app().audio().isPlaying(channel))
                channels.push_back(channel);
        }
        return channels;
    };
    start();
    wait(1000);
    const std::vector<Channel> before = playing();
    ASSERT_EQ(before.size(), 1) << "the scenery's track, with the other five paused";
    run("suspend");
    EXPECT_THAT(playing(), IsEmpty());
    run("resume 60");
    // A resume that started every channel would also wake the five that were paused before.
    EXPECT_EQ(playing(), before);
}

} // namespace

} // namespace morvane::testing
