/*
 * Checks the set pieces of the battle screen: deliveries of finds, cinematics, the story after the
 * boss of stage 10, the ruler's talk and the request for a review. They share one screen and have
 * to wait for, outlast or cancel one another, so many tests start one, bring about another event
 * in the middle and look at what is shown and credited, and when. The helpers play the player's
 * part and move time on by fixed pauses, so they have to be called in the order in which the
 * pieces appear.
 */
#include "game/battle_test.hpp"
#include "models/setting.hpp"
#include "platform/display/sprite.hpp"
#include "views/battlefield/front_enemy.hpp"
#include "views/effects/fast_pegion.hpp"
#include "views/effects/reward_flight.hpp"
#include "views/navigator.hpp"
#include "views/popups/review.hpp"
#include "views/popups/ruler_dialogue.hpp"
#include "views/story/busho_open.hpp"
#include "views/story/cut_in.hpp"
#include "views/story/morvane_story.hpp"
#include "views/tab/bottom_tab.hpp"
#include "views/tab/tab_layout.hpp"

namespace morvane::testing {
namespace {

class SetPieceTest : public BattleTest {
protected:
    static constexpr int BattlefieldStage = 10;

    void startOnBattlefieldBoss() {
        injectStage(BattlefieldStage, 11);
        inject("fighter.json", {{"level", 200}, {"lights", 100}});
        start();
        wait(600);
    }

    void hearRulerOut() {
        // A failed ASSERT here leaves only this helper, and the test goes on after the call.
        ASSERT_TRUE(waitUntil([&] { return !all<RulerDialogue>().empty(); }, 2000));
        wait(2100);
        // Stops after ten taps, so that a dialogue that never closes cannot hang the test.
        for (int taps = 0; taps < 10 && !all<RulerDialogue>().empty(); ++taps)
            tap(320, 900);
    }

    void skipStory() {
        ASSERT_TRUE(waitUntil([&] { return hasText("スキップ"); }, 15'000));
        wait(6000);
        press("スキップ");
    }

    // As the popup does it, and then the choice of a dynasty.
    void rebirth() {
        fighter().tensei();
        app().context().navigator.gotoSelectOcho(1);
        fighter().joinOcho(Ocho::Gi);
        ASSERT_EQ(scene(), "scenes/game");
    }

    bool isDelivering() { return !all<FastPegionView>().empty(); }
    bool isAskingForReview() { return !all<ReviewPopup>().empty(); }
};

TEST_F(SetPieceTest, ABossDropsEquipmentThatIsDeliveredShownAndWorn) {
    injectStage(5, 11);
    inject("fighter.json", {{"level", 200}});
    start();
    wait(600);
    fellEnemy();
    const double taps = fighter().tapCount;
    slash();
    // While the find is on its way a slash does not count, and the equipment list stays empty
    // until the popup shows.
    EXPECT_EQ(fighter().tapCount, taps);
    EXPECT_TRUE(fighter().equipments.empty());

    ASSERT_TRUE(waitUntil([&] { return overlay() == "scenes/popup_equipment"; }, 3000));
    EXPECT_EQ(fighter().equipments.size(), 1);
    wait(2400);
    EXPECT_EQ(overlay(), "");
    slash();
    EXPECT_EQ(fighter().tapCount, taps + 1);
}

TEST_F(SetPieceTest, FindsWaitTheirTurnAndHideOnlyTheirOwnPopup) {
    inject("fighter.json", {{"crystals", 100}, {"jewels", 100}});
    start();
    fighter().discoverJingi();
    fighter().purchaseEquipment();
    // Two finds but one bird: the second waits until the first has been shown.
    EXPECT_EQ(all<FastPegionView>().size(), 1);
    ASSERT_TRUE(waitUntil([&] { return overlay() == "scenes/jingi"; }, 3000));

    app().context().navigator.showSetting();
    // Outlasts the time after which the first popup hides itself, which must not close the
    // settings opened in its place. The second delivery holds back until they are closed.
    wait(5000);
    EXPECT_EQ(overlay(), "scenes/popup_setting");
    EXPECT_FALSE(isDelivering());
    app().scenes().hideOverlay();
    EXPECT_TRUE(waitUntil([&] { return overlay() == "scenes/popup_equipment"; }, 4000));
}

TEST_F(SetPieceTest, FindsOutlastAnExitOrARebirthInTheMiddleOfTheirDelivery) {
    for (const bool isRebirth : {false, true}) {
        inject("fighter.json", {{"crystals", 100}, {"jewels", 100}});
        start();
        fighter().equipments.clear();
        fighter().discoverJingi();
        fighter().purchaseEquipment();
        wait(500);
        isRebirth ? rebirth() : restart();

        EXPECT_FALSE(isDelivering());
        // The bool counts as 0 or 1: a restart keeps the one find, while a rebirth brings a
        // further one of each, 2 in all.
        EXPECT_EQ(fighter().countOwnedJingis(), 1 + isRebirth);
        EXPECT_EQ(fighter().ownedEquipments.size(), 1 + isRebirth);
        EXPECT_EQ(fighter().equipments.size(), 1);
        wait(5000);
        EXPECT_EQ(overlay(), "");
        quit();
    }
}

TEST_F(SetPieceTest, ARebirthCancelsFlyingLightsButNotCrystalsAndTheScreenStartsAfresh) {
    injectBusho(Chouun, 1);
    // One rebirth already lies behind, so the next is not the first and asks for no review.
    inject("fighter.json", {{"tenseiCount", 1}, {"mp", 15}});
    start();
    wait(1000);
    fellEnemy();
    fighter().findCrystals(3);
    wait(200);
    rebirth();
    wait(6000);
    // Lights still flying are forfeited by the rebirth, but the 3 crystals found at the same time
    // are paid.
    EXPECT_EQ(fighter().totalLights, 0);
    EXPECT_EQ(fighter().crystals, 3);
    EXPECT_TRUE(all<RewardFlight>().empty());
    EXPECT_FALSE(isAskingForReview());

    fellEnemy();
    EXPECT_EQ(all<RewardFlight>().size(), 1);
    EXPECT_TRUE(hasText("225/250"));
}

TEST_F(SetPieceTest, TheFirstStoryIsFramedByTheRulerAndHoldsTheFightUntilItsEnd) {
    inject("tutorial.json", {{"ikusaba", false}});
    startOnBattlefieldBoss();
    fellEnemy();
    EXPECT_GT(fighter().lights, 100) << "credited without a flight";
    hearRulerOut();

    fighter().setMp(0);
    // Two minutes would restore MP if the fight went on; 60.1 s are enough once the story is over,
    // as the last check shows.
    wait(120'000);
    EXPECT_EQ(fighter().mp, 0);
    EXPECT_TRUE(fighter().bonusCreator.appearingBonuses.empty());
    skipStory();
    EXPECT_EQ(fighter().stage->id, BattlefieldStage);

    hearRulerOut();
    EXPECT_EQ(fighter().stage->id, BattlefieldStage + 1);
    EXPECT_TRUE(fighter().tutorial.check(TutorialType::Ikusaba));
    wait(60'100);
    EXPECT_GT(fighter().mp, 0);
}

TEST_F(SetPieceTest, ALaterStoryWaitsForACinematicAndItsFallenBossCannotBeLeft) {
    startOnBattlefieldBoss();
    fighter().levelUpBusho(fighter().bushos[Chouun]);
    // Struck while the cinematic runs. The attempt to leave must not replace the fallen boss,
    // whose story is still to come.
    fighter().damageCurrentEnemy(enemy().hp, Motion::Left, false);
    fighter().stage->quitBossBattleAndCreateNextEnemy();
    EXPECT_TRUE(enemy().isDefeated());

    ASSERT_TRUE(waitUntil([&] { return all<BushoOpenView>().empty(); }, 30'000));
    EXPECT_TRUE(all<MorvaneStoryView>().empty());
    EXPECT_TRUE(all<BottomTabView>().at(0)->contents().characters.canReload);
    skipStory();
    EXPECT_TRUE(waitUntil([&] { return fighter().stage->id == BattlefieldStage + 1; }, 3000));
    // The ruler speaks only around the first story, and here the help on it is already marked as
    // seen.
    EXPECT_TRUE(all<RulerDialogue>().empty());
}

// The story pauses whatever sounds as it opens, and the cinematic waits to hear its general's phrase out.
TEST_F(SetPieceTest, AGeneralFreedWhileTheStoryIsAnnouncedIsHeardOutBeforeItOpens) {
    startOnBattlefieldBoss();
    fighter().lights = 1e6;
    openTab(Tab::Characters);
    fellEnemy();
    // Lands between the boss's fall and the opening of the story, while its announcement is up.
    wait(2000);
    press("解放");
    ASSERT_EQ(all<BushoOpenView>().size(), 1);

    ASSERT_TRUE(waitUntil([&] { return all<BushoOpenView>().empty(); }, 30'000));
    EXPECT_TRUE(all<MorvaneStoryView>().empty());
    skipStory();
    EXPECT_TRUE(waitUntil([&] { return fighter().stage->id == BattlefieldStage + 1; }, 3000));
    EXPECT_EQ(fighter().getUnlockedBushos().size(), 1);
}

TEST_F(SetPieceTest, SoldiersAndDustThatAStoryHeldMoveAgainWhenItEnds) {
    startOnBattlefieldBoss();
    FrontEnemyView& front = *all<FrontEnemyView>().at(0);
    fellEnemy();
    // As if they had still been on the field as the story began, so that the next stage keeps them.
    front.appear();
    const auto isMarching = [&] {
        std::vector<const Sprite*> soldiers;
        front.visit([&](const Node& node) {
            if (const auto* sprite = dynamic_cast<const Sprite*>(&node))
                soldiers.push_back(sprite);
        });
        // The count matters, as all_of is also true of an empty list.
        return soldiers.size() == 12 && std::ranges::all_of(soldiers, &Sprite::isPlaying);
    };
    // Lets 300 ms pass to compare the width, so each call also moves the game on.
    const auto isDustFlowing = [&] {
        const Node& dust = front.child(0);
        const float width = dust.xScale;
        wait(300);
        return dust.xScale != width;
    };

    ASSERT_TRUE(waitUntil([&] { return !all<MorvaneStoryView>().empty(); }, 15'000));
    EXPECT_FALSE(isMarching());
    EXPECT_FALSE(isDustFlowing());
    skipStory();
    ASSERT_TRUE(waitUntil([&] { return fighter().stage->id == BattlefieldStage + 1; }, 3000));
    EXPECT_TRUE(isMarching());
    EXPECT_TRUE(isDustFlowing());
}

TEST_F(SetPieceTest, ARebirthEndsAStoryThatIsAboutToBegin) {
    startOnBattlefieldBoss();
    fellEnemy();
    rebirth();
    // As long as skipStory gives a story to begin, so one that is still to come would show.
    wait(15'000);
    EXPECT_TRUE(all<MorvaneStoryView>().empty());
    EXPECT_EQ(fighter().stage->id, 1);
}

TEST_F(SetPieceTest, WithSetPiecesOffTheGameGoesStraightOn) {
    inject("setting.json", {{"performance", false}});
    startOnBattlefieldBoss();
    fellEnemy();
    EXPECT_EQ(fighter().stage->id, BattlefieldStage + 1);
    fighter().levelUpBusho(fighter().bushos[Chouun]);
    EXPECT_TRUE(all<BushoOpenView>().empty());
}

TEST_F(SetPieceTest, BanterAndTheRulersWarningNeedSetPiecesOn) {
    inject("tutorial.json", {{"ikusaba", false}});
    injectStage(BattlefieldStage, 12);
    start();
    const TalkSelector::Conversation banter{{"趙雲", "参る。"}};
    // Off comes first, since what the round with set pieces on leaves on the screen would spoil
    // the other check.
    for (const bool performance : {false, true}) {
        app().context().setting.performance = performance;
        fighter().dispatchEvent(FighterHearTalk{banter});
        EXPECT_EQ(all<CutInView>().at(0)->numChildren() > 0, performance);
        fighter().stage->recreateBoss();
        EXPECT_EQ(!all<RulerDialogue>().empty(), performance);
        fighter().stage->quitBossBattleAndCreateNextEnemy();
    }
}

TEST_F(SetPieceTest, AReviewIsAskedForAtTheSeventhGeneralAtStage51AndAfterTheFirstRebirth) {
    inject("setting.json", {{"performance", false}});
    inject("fighter.json", {{"lights", 1e40}});
    injectStage(49, 1);
    start();
    for (Busho& busho : fighter().bushos) {
        // Passes over generals whom Shu cannot free, and stops at seven. The request must be
        // absent before each one, so only the last freed, the seventh, can bring it up.
        if (!busho.canUnlock(Ocho::Shoku) || fighter().getUnlockedBushos().size() == 7)
            continue;
        EXPECT_FALSE(isAskingForReview());
        fighter().levelUpBusho(busho);
    }
    EXPECT_TRUE(isAskingForReview());

    restart();
    // From 49 to 50 brings no request, from 50 to 51 does.
    fighter().goToNextStage();
    EXPECT_FALSE(isAskingForReview());
    fighter().goToNextStage();
    EXPECT_TRUE(isAskingForReview());

    restart();
    rebirth();
    EXPECT_TRUE(isAskingForReview());
}

} // namespace

} // namespace morvane::testing
