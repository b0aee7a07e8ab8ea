/*
 * Plays fights on the battle screen and checks the texts, views and model state that result. A
 * test injects its save data first, then starts the game, and from there acts by taps and buttons
 * or straight on the fighter, while wait and waitUntil let flights, countdowns and effects run.
 * The pauses are part of the checks, as many expectations hold only before or only after a step
 * has had its time. The fixture adds a start with the techniques known, and a way to make a pigeon
 * come on demand and catch its box.
 */
#include "game/battle_test.hpp"
#include "libraries/format.hpp"
#include "views/battlefield/battle.hpp"
#include "views/battlefield/bonus.hpp"
#include "views/battlefield/boss_figure.hpp"
#include "views/effects/reward_flight.hpp"
#include "views/hud/killer_tech_button.hpp"
#include "views/popups/help_page.hpp"

namespace morvane::testing {
namespace {

using ::testing::Contains;
using ::testing::EndsWith;
using ::testing::IsSupersetOf;
using ::testing::Not;

class FightTest : public BattleTest {
protected:
    // A hero who knows every technique, against an enemy who will outlast the test.
    void startWithTechniques(int encounter) {
        // Callers pass 11 to meet the boss of the stage, which Iyashi needs, or 1 to meet an
        // ordinary enemy.
        injectStage(61, encounter);
        injectBusho(Chouun, 1);
        // Without critical hits the damage of a slash stays comparable from one moment to the
        // next, and 100 MP pays for each technique once with 5 to spare.
        inject("fighter.json", {{"mp", 100}, {"mpMax", 100}, {"criticalRate", 0}});
        for (const char* position : {"0", "1", "2", "3", "4"})
            inject("killer_techs.json", {{position, {{"level", 1}}}});
        start();
        wait(1000);
    }

    void tapTechnique(KillerTechId id) {
        tapAt(all<KillerTechButtonView>().at(0)->findButtonByTechId(id)->toContent({}));
    }

    // With the spawner's dice loaded and its tick shortened.
    std::shared_ptr<Bonus> sendPigeon() {
        BonusCreator& creator = fighter().bonusCreator;
        creator.appearRate = 1;
        // The running spawner is stopped before it starts anew with a tick of 100 ms. The 110 ms
        // that follow hold one tick but not the second at 200 ms, so one pigeon is sent.
        creator.stopCreation();
        creator.startCreation(100);
        wait(110);
        creator.stopCreation();
        return creator.appearingBonuses.back();
    }

    void catchCarrier() {
        // Two seconds bring the carrier within reach, and 700 ms let its box come down and open
        // before the caller looks. Only the first child is tapped, so an earlier carrier has to be
        // gone.
        wait(2000);
        tapAt(all<BonusView>().at(0)->child(0).toContent({}));
        wait(700);
    }
};

TEST_F(FightTest, TapsFellASoldierWhoseLightsCountWhenTheyLand) {
    start();
    wait(1000);
    EXPECT_THAT(texts(), IsSupersetOf({"残敵数", "250/250", "15/15"}));

    fellEnemy();
    EXPECT_TRUE(hasText("225/250"));
    EXPECT_EQ(all<RewardFlight>().size(), 1);
    // The reward is still in flight: the enemy has left the count, 250 to 225, but nothing is
    // credited until the light lands.
    EXPECT_EQ(fighter().lights, 0);

    ASSERT_TRUE(waitUntil([&] { return fighter().lights > 0; }, 4000));
    EXPECT_EQ(fighter().lights, fighter().stage->zakoLights);
    EXPECT_TRUE(hasText("+" + formatNumber(fighter().lights)));
}

// The first gain floats a label, +500. The 70 that follow 200 ms later get none, yet the counter
// reads 570 at once. After 600 ms more the first label has gone too.
TEST_F(FightTest, GainsThatComeTooThickMoveTheCounterSilently) {
    start();
    wait(1000);
    fighter().obtainLights(500);
    wait(200);
    fighter().obtainLights(70);
    EXPECT_THAT(texts(), IsSupersetOf({"570", "+500"}));
    EXPECT_FALSE(hasText("+70"));
    wait(600);
    EXPECT_FALSE(hasText("+500"));
}

TEST_F(FightTest, TooFewCrystalsAreReported) {
    start();
    fighter().purchaseEquipment();
    EXPECT_EQ(run("look")["alert"]["message"], "英傑石が足りません");
}

TEST_F(FightTest, LightsBuyLevelsAndAGeneralWhoThenFightsAlone) {
    inject("fighter.json", {{"lights", 100}});
    // With set pieces off, freeing the general opens no cinematic over the list.
    inject("setting.json", {{"performance", false}});
    start();
    openTab(Tab::Characters);
    tapAt(rowButtonCenter(0));
    EXPECT_TRUE(hasText("Lv.2"));

    tapAt(rowButtonCenter(1));
    EXPECT_TRUE(hasText("趙雲"));
    EXPECT_TRUE(hasText(formatNumber(fighter().lights)));
    EXPECT_LT(fighter().lights, 70);
    EXPECT_TRUE(waitUntil([&] { return fighter().totalKillZako > 0; }, 60'000));
    EXPECT_EQ(fighter().tapCount, 0);
}

TEST_F(FightTest, ABossComesWithThunderAndItsFallOpensTheNextStage) {
    injectStage(1, 10);
    inject("fighter.json", {{"level", 20}});
    start();
    fellEnemy();
    EXPECT_THAT(texts(), IsSupersetOf({"ボスHP", "30/30"}));
    EXPECT_FALSE(hasText("残敵数"));
    EXPECT_FALSE(hasText("戦闘離脱"));
    EXPECT_FALSE(hasPlayed("boss_appear.mp3"));

    wait(600);
    EXPECT_TRUE(hasText("戦闘離脱"));
    EXPECT_TRUE(hasPlayed("boss_appear.mp3"));
    fellEnemy();
    EXPECT_EQ(fighter().stage->id, 2);
    EXPECT_FALSE(hasText("ボスHP"));
    EXPECT_FALSE(hasText("戦闘離脱"));

    // The new stage and its enemy are followed too.
    fellEnemy();
    const BattleStage& stage = *fighter().stage;
    EXPECT_TRUE(
        hasText(formatNumber(stage.maxRateDamage - stage.zakoHp) + "/" + formatNumber(stage.maxRateDamage)));
}

TEST_F(FightTest, ABossRunsAwayIsCalledBackAndIsLeft) {
    injectStage(21, 11);
    start();
    EXPECT_THAT(texts(), IsSupersetOf({"ボスHP", "30/30", "戦闘離脱"}));
    // The boss stays for 30 s. After 15 the first figure has dropped, and after 31 the boss has
    // fled without being beaten.
    wait(15'000);
    EXPECT_FALSE(hasText("30/30"));
    EXPECT_THAT(texts(), Contains(EndsWith("/30")));
    wait(16'000);
    EXPECT_THAT(texts(), IsSupersetOf({"残敵数", "戦闘再開"}));
    EXPECT_THAT(texts(), Not(Contains(EndsWith("/30"))));
    EXPECT_TRUE(all<BossFigure>().empty());
    EXPECT_EQ(all<BattleView>().at(0)->x, CENTER_X);

    press("戦闘再開");
    EXPECT_THAT(texts(), IsSupersetOf({"ボスHP", "30/30"}));
    wait(600);
    press("戦闘離脱");
    EXPECT_EQ(enemy().type, EnemyType::Zako);
    EXPECT_TRUE(hasText("戦闘再開"));
    EXPECT_EQ(fighter().tapCount, 0);
}

TEST_F(FightTest, AStageBossReplacesTheSmallOneThatTimeAwayLeftStanding) {
    injectStage(21, 4);
    start();
    fighter().stage->encounteredEnemies = 40;
    // Empties the outbox, so that the sound found below can only be that of the boss created next.
    run("outbox");
    fighter().stage->recreateBoss();
    wait(1000);
    EXPECT_TRUE(hasPlayed("boss_appear.mp3"));
    EXPECT_EQ(all<BossFigure>().size(), 1);
}

TEST_F(FightTest, EachTechniqueTakesItsMpAndDoesItsWork) {
    using enum KillerTechId;
    startWithTechniques(11);
    const double tapDamage = fighter().calcSlashDamage();
    const double generalsDamage = fighter().calcTotalBushoDps();

    const double hp = enemy().hp;
    tapTechnique(Chikara);
    wait(1100);
    // At least, not exactly: the general strikes too while the technique does its work.
    EXPECT_GE(hp - enemy().hp, 60 * tapDamage);

    tapTechnique(Moukou);
    EXPECT_EQ(fighter().calcSlashDamage(), 2 * tapDamage);

    tapTechnique(Tomi);
    slash();
    wait(4000);
    EXPECT_GT(fighter().lights, 0);

    tapTechnique(Gourei);
    EXPECT_EQ(fighter().calcTotalBushoDps(), 2 * generalsDamage);

    // Lets the boss's time run down, so that there is some to give back. The gain has to exceed 5
    // s although 1.1 s pass before it is measured.
    wait(6000);
    const double timeLeft = enemy().bossTimeLeft;
    tapTechnique(Iyashi);
    wait(1100);
    EXPECT_GT(enemy().bossTimeLeft, timeLeft + 5);

    EXPECT_THAT(texts(), IsSupersetOf({"英傑の癒し", "5/100"}));
    EXPECT_EQ(fighter().tapCount, 1);
}

// A picture first wanted in the middle of a fight holds up the frame that shows it, so what the techniques
// and the items show is made soon after the screen is up.
TEST_F(FightTest, TheFirstTechniquesAndItemsMakeNoNewPicture) {
    using enum KillerTechId;
    inject("fighter.json", {{"crystals", 190}});
    startWithTechniques(11);
    wait(1000);
    // Measured two seconds after the start, when the pictures made ahead are in memory. An equal
    // figure at the end means that no use added a texture.
    const std::size_t bytes = playtest->desktop().graphics.textureBytes();

    for (const KillerTechId id : {Chikara, Moukou, Tomi, Gourei, Iyashi})
        tapTechnique(id);
    for (const ItemId id : {ItemId::Lights, ItemId::Kill, ItemId::MpRecover})
        fighter().useItem(fighter().findItemById(id));
    wait(700);
    EXPECT_EQ(playtest->desktop().graphics.textureBytes(), bytes);
}

TEST_F(FightTest, AButtonCountsItsEffectAndItsRecoveryDownEvenAcrossARestart) {
    startWithTechniques(1);
    tapTechnique(KillerTechId::Iyashi);
    EXPECT_EQ(fighter().mp, 100) << "there is no boss to use it on";

    tapTechnique(KillerTechId::Moukou);
    // The second tap falls while the effect lasts and costs nothing: 100 - 20 leaves the 80 shown
    // below.
    tapTechnique(KillerTechId::Moukou);
    wait(550);
    EXPECT_THAT(texts(), IsSupersetOf({"英傑の猛攻", "効果中", "00:29", "80/100"}));
    fighter().useKillerTech(KillerTechId::Moukou, true);
    wait(550);
    EXPECT_TRUE(hasText("英傑の猛攻 延長"));

    restart();
    wait(200);
    EXPECT_TRUE(hasText("効果中"));
    wait(60'000);
    EXPECT_TRUE(hasText("次まで"));
    EXPECT_FALSE(hasText("効果中"));
    wait(300'000);
    EXPECT_FALSE(hasText("次まで"));
    tapTechnique(KillerTechId::Moukou);
    // The first tap, the extension and the last tap. The refused Iyashi and the tap during the
    // effect are not counted.
    EXPECT_EQ(fighter().killerTechCount, 3);
}

TEST_F(FightTest, APigeonsBoxPaysOrMakesAnOffer) {
    start();
    const std::shared_ptr<Bonus> gift = sendPigeon();
    gift->withAd = false;
    EXPECT_TRUE(hasPlayed("hato_tap.mp3"));
    catchCarrier();
    EXPECT_TRUE(gift->isUsed);
    EXPECT_EQ(overlay(), "");
    wait(5000);

    const std::shared_ptr<Bonus> offer = sendPigeon();
    offer->withAd = true;
    catchCarrier();
    EXPECT_FALSE(offer->isUsed);
    EXPECT_EQ(overlay(), "scenes/popup_bonus");
    EXPECT_EQ(fighter().bonusCount, 1);
}

TEST_F(FightTest, AnIgnoredPigeonLeavesAndThePhoenixBringsAnOrb) {
    injectStage(36, 1);
    start();
    sendPigeon();
    wait(61'000);
    EXPECT_EQ(all<BonusView>().at(0)->numChildren(), 0);

    fighter().phoenixBonusCreator.appearRate = 1;
    fighter().phoenixBonusCreator.stopCreation();
    fighter().phoenixBonusCreator.startCreation(100);
    catchCarrier();
    EXPECT_TRUE(hasPlayed("houou.mp3"));
    EXPECT_EQ(overlay(), "scenes/popup_houju");
}

TEST_F(FightTest, MilestonesAreAnnouncedOneAfterAnother) {
    start();
    const auto& milestones = fighter().achievements.at(AchievementId::TapCount).milestones;
    // Goes past two milestones in one step. Both announcements then name the count reached, that
    // of the second milestone, and differ in the milestone itself.
    fighter().updateAchievement(AchievementId::TapCount, milestones[1].value);
    for (const std::size_t index : {0, 1}) {
        wait(300);
        EXPECT_THAT(texts(), IsSupersetOf<std::string>(
                                 {"実績達成",
                                  formatText("タップ回数が%s/%s回に到達", formatNumber(milestones[1].value),
                                             formatNumber(milestones[index].value))}));
        wait(2100);
    }
    EXPECT_FALSE(hasText("実績達成"));

    fighter().collectReward(fighter().achievements.at(AchievementId::TapCount));
    wait(300);
    EXPECT_FALSE(hasText("実績達成"));
}

TEST_F(FightTest, TheHelpOnRebirthWaitsUntilThatOnTechniquesIsClosed) {
    inject("tutorial.json", {{"killerTech", false}, {"tensei", false}});
    inject("fighter.json", {{"level", 499}, {"lights", 1e100}});
    start();
    for (const TutorialType topic : {TutorialType::KillerTech, TutorialType::Tensei}) {
        fighter().levelUp();
        wait(1500);
        EXPECT_EQ(all<HelpPage>().size(), 1);
        // A topic counts as seen when its page is closed, not when it opens.
        EXPECT_FALSE(fighter().tutorial.check(topic));
        press("閉じる");
        wait(500);
        EXPECT_TRUE(fighter().tutorial.check(topic));
    }
}

TEST_F(FightTest, TheIconsOpenWhatTheyStandForAndTheCheatSquareIsForDebuggingOnly) {
    start();
    tap(45, 43);
    EXPECT_EQ(overlay(), "scenes/popup_setting");
    app().scenes().hideOverlay();
    tap(45, 118);
    EXPECT_EQ(overlay(), "scenes/popup_achievement");
    app().scenes().hideOverlay();
    tap(40, 568);
    EXPECT_EQ(overlay(), "");
    tap(120, 43);
    EXPECT_EQ(all<HelpPage>().size(), 1);

    // The same tap that opened nothing before now opens the cheats, after a restart with the
    // option set.
    options.config.isDebug = true;
    restart();
    tap(40, 568);
    EXPECT_EQ(overlay(), "scenes/popup_cheat");
}

} // namespace

} // namespace morvane::testing
