/*
 * Drives the tab panel over the battle screen by touch and by letting time pass, then checks the
 * outcome in the texts shown, the alerts, the overlays and the models behind them. Where a test
 * needs a particular save, it injects the files before start() or startOn(), and later changes go
 * straight to the running fighter. Rows are reached by their place on screen through
 * rowButtonCenter(), or by id through scrollToRow() when they may lie further down the list. The
 * waits between steps matter, since pages follow the models and the clock with a delay.
 */
#include "game/tab_test.hpp"
#include "libraries/format.hpp"
#include "models/setting.hpp"
#include "platform/core/random.hpp"
#include "platform/display/text.hpp"
#include "views/tab/buy_button.hpp"

namespace morvane::testing {

namespace {

using ::testing::Contains;
using ::testing::IsSupersetOf;

constexpr Point CloseMark{604, BarTop + 30};

// Gives a sword in the form it has in the save. The name comes from the catalogue for the same
// key, rarity, level and id, while the value stays 0.1 at any level, so pieces differ only in id,
// level and name.
Json pieceOf(int id, int level) {
    Random random;
    const Equipment piece =
        Equipment::getFromCatalog(EquipmentKey::AllDamage, Rarity::Common, level, id, random);
    return {{"id", id},           {"part", "sword"}, {"key", "allDamage"}, {"operation", "mul"},
            {"rarity", "common"}, {"level", level},  {"value", 0.1},       {"name", piece.name}};
}

TEST_F(TabTest, ThePanelOpensSwitchesAndClosesWithoutSlashing) {
    startOn(Tab::Characters);
    EXPECT_TRUE(hasText("倍率×"));
    open(Tab::Shop);
    EXPECT_TRUE(hasText("装備ガチャ"));
    EXPECT_FALSE(hasText("倍率×"));
    // A second tap on the tab that is already open closes the panel.
    open(Tab::Shop);
    EXPECT_FALSE(hasText("装備ガチャ"));

    open(Tab::Characters);
    // This is the height of the close mark but 174 to its left, so the bar itself must not close
    // the panel.
    tap(430, BarTop + 30);
    wait(200);
    EXPECT_TRUE(hasText("倍率×"));
    tapAt(CloseMark);
    wait(200);
    EXPECT_FALSE(hasText("倍率×"));
    // The battle lies behind the panel, and none of the taps above may have counted as a slash
    // there.
    EXPECT_EQ(fighter().tapCount, 0);
}

TEST_F(TabTest, GreyedControlsWakeWhenTheyAreEarned) {
    inject("fighter.json", {{"level", 99}, {"lights", 1e+6}});
    start();
    press("図鑑");
    EXPECT_EQ(overlay(), "");
    for (const Tab tab : {Tab::KillerTechs, Tab::Equipments, Tab::Jingis}) {
        open(tab);
        EXPECT_TRUE(hasText("総合攻撃力")) << nameOf(tab);
    }

    // One level bought takes the fighter from 99 to 100, and the techniques page can then be read,
    // with a further technique still asking for level 150.
    open(Tab::Characters);
    tapAt(rowButtonCenter(0));
    open(Tab::KillerTechs);
    EXPECT_THAT(texts(), IsSupersetOf({"英傑の力", "未解放", "必要Lv: 150"}));
}

TEST_F(TabTest, TheMultiplierBuysAsManyLevelsAsTheLightsPayFor) {
    start();
    // The lights cover 37 levels exactly, so with 1000 chosen the button offers ×37 and the level
    // goes from 1 to 38 with nothing left over.
    fighter().obtainLights(fighter().getLevelUpCostFrom(37));
    open(Tab::Characters);
    press("倍率×");
    wait(150);
    press("1000");
    // Choosing a multiplier also closes the list of choices.
    EXPECT_FALSE(hasText("100"));
    press("×37");
    EXPECT_EQ(fighter().level, 38);

    // With the lights spent, a tap buys nothing and the button falls back to the price of a single
    // level.
    tapAt(rowButtonCenter(0));
    EXPECT_EQ(fighter().level, 38);
    EXPECT_THAT(texts(), IsSupersetOf({std::string("×1"), formatNumber(fighter().getLevelUpCostFrom(1))}));
    restart();
    // What is saved is the chosen 1000, not the 37 that could be paid for.
    EXPECT_EQ(app().context().setting.levelMagnification, 1000);
}

TEST_F(TabTest, APressOutlastsTheRedrawsAndTwoFingersBuyOnce) {
    inject("fighter.json", {{"lights", 1000}});
    startOn(Tab::Characters);
    // The finger stays down for 2.5 seconds while the page goes on redrawing, yet the release must
    // still count as one press: level 1 becomes 2.
    touch("down", 1, rowButtonCenter(0));
    wait(2500);
    touch("up", 1, rowButtonCenter(0));
    EXPECT_EQ(fighter().level, 2);

    tapWithTwoFingers(rowButtonCenter(0));
    wait(50);
    EXPECT_EQ(fighter().level, 3);
    EXPECT_TRUE(hasText("Lv.3"));

    // A finger that moves 30 up from the button is scrolling, so lifting it must not unlock the
    // general.
    drag(rowButtonCenter(1), rowButtonCenter(1) - Point{0, 30});
    EXPECT_FALSE(fighter().isUnlockedBusho());
}

TEST_F(TabTest, GeneralsComeWithinReachAndAreUnlockedAndTaught) {
    inject("bushos.json", {{"0", {{"unlockCost", 100}}}});
    inject("fighter.json", {{"lights", 1}});
    startOn(Tab::Characters);
    wait(2000);
    // Exactly a hundred times the lights is out of reach, and the two cheaper ones serve other dynasties.
    EXPECT_FALSE(hasText("???"));
    // The page stays open while the lights arrive, so the wait gives it time to list the general.
    fighter().obtainLights(1e+9);
    wait(2000);

    Busho& busho = fighter().bushos[0];
    // A tap at the left of the row, away from its button, opens nothing while the general is still
    // locked.
    tap(54, rowButtonCenter(1).y);
    EXPECT_EQ(overlay(), "");
    tapAt(rowButtonCenter(1));
    EXPECT_EQ(busho.level, 1);

    // The general is at level 1, so adding unlockLevel - 1 lands exactly on unlockLevel. The level
    // must still be that after the press, which shows that it taught the skill and did not buy a
    // level.
    fighter().levelUpBusho(busho, busho.skills[0].unlockLevel - 1);
    press("スキル解放");
    EXPECT_FALSE(busho.skills[0].isLocked);
    EXPECT_EQ(busho.level, busho.skills[0].unlockLevel);
}

// Such as the lights of the day's login bonus, which come after the page was built.
TEST_F(TabTest, LightsGainedBeforeThePageOpensBringTheirGeneralsAtOnce) {
    start();
    fighter().obtainLights(30);
    // Only the short wait inside open() passes here, so the page must list the general as it opens
    // and not at some later refresh.
    open(Tab::Characters);
    EXPECT_TRUE(hasText("???"));
    tapAt(rowButtonCenter(1));
    EXPECT_EQ(fighter().bushos[0].level, 1);
}

TEST_F(TabTest, TechniquesAreLearntUpToTheirHighestLevel) {
    inject("fighter.json", {{"level", 150}, {"lights", 1e+100}});
    inject("killer_techs.json", {{"1", {{"level", 14}}}});
    startOn(Tab::KillerTechs);
    // Row 0 goes from 0 to 1. Row 1 goes from 14 to 15, its highest level, and ignores the second
    // tap. Row 2 needs level 200, so at 150 it stays at 0 however many lights there are.
    for (const int row : {0, 1, 1, 2})
        tapAt(rowButtonCenter(row));
    EXPECT_EQ(fighter().killerTechs[0].level, 1);
    EXPECT_EQ(fighter().killerTechs[1].level, 15);
    EXPECT_EQ(fighter().killerTechs[2].level, 0);
    EXPECT_THAT(texts(), IsSupersetOf({"Lv.1", "強化", "Lv.MAX", "必要Lv: 200"}));
}

TEST_F(TabTest, TheRebirthButtonWaitsForLevelFiveHundred) {
    inject("fighter.json", {{"level", 499}});
    inject("stage.json", {{"id", 75}});
    startOn(Tab::KillerTechs);
    const Point button = scrollToRow("tensei");
    tapAt(button);
    EXPECT_EQ(overlay(), "");
    // The level is changed behind the open page, which has a second to notice. The list is not
    // scrolled meanwhile, so the same point still hits the button.
    fighter().level = 500;
    wait(1000);
    tapAt(button);
    EXPECT_EQ(overlay(), "scenes/popup_tensei");
}

TEST_F(TabTest, EquipmentIsListedByLevelAndPutOn) {
    Json pieces = Json::array();
    // Id and level are equal, so the highest level, listed first, is also the last piece added.
    // The ×21 expected below equals 1 + 200 × 0.1.
    for (int id = 1; id <= 200; ++id)
        pieces.push_back(pieceOf(id, id));
    inject("fighter.json", {{"ownedEquipments", pieces}});
    startOn(Tab::Equipments);
    EXPECT_THAT(texts(), IsSupersetOf({"Lv.200", "Lv.199", "全てのダメージアップ×21"}));

    tapAt(scrollToRow("57"));
    EXPECT_EQ(fighter().equipments.at(EquipmentPart::Sword).id, 57);
    EXPECT_TRUE(hasText("装備済"));
    // This switches to another part. Every piece owned is a sword, so the list there is empty.
    tap(193, BarTop + 150);
    EXPECT_TRUE(hasText("装備を所持していません"));
    EXPECT_FALSE(hasText("装備済"));
}

TEST_F(TabTest, TheDrawAsksFirstAndTwoFingersPayOnce) {
    inject("fighter.json", {{"crystals", 299}});
    startOn(Tab::Shop);
    tapAt(rowButtonCenter(0));
    press("いいえ");
    EXPECT_EQ(fighter().crystals, 299);

    // Each draw costs 100 once, even under two fingers: 299 becomes 199, then 99. The long wait
    // lets one draw finish before the next tap.
    for (const double left : {199, 99}) {
        tapWithTwoFingers(rowButtonCenter(0));
        EXPECT_EQ(alert(), "英傑石を100個消費して装備を1つランダムで手に入れますか？");
        press("はい");
        EXPECT_EQ(alert(), "");
        EXPECT_EQ(fighter().crystals, left);
        wait(6000);
    }
    // With 99 left the price can't be met, so the question isn't even asked.
    tapAt(rowButtonCenter(0));
    EXPECT_EQ(alert(), "");
    EXPECT_EQ(fighter().ownedEquipments.size(), 2U);
}

TEST_F(TabTest, ATimedItemCountsDownAndCanThenBeBoughtAgain) {
    inject("fighter.json", {{"crystals", 30}});
    inject("items.json", {{"0", {{"itemNum", 1}, {"duration", 5}}}});
    startOn(Tab::Shop);
    EXPECT_TRUE(hasText("所持: 1"));
    press("使用");
    press("はい");
    // The piece in stock is used first, so the crystals stay untouched.
    EXPECT_EQ(fighter().crystals, 30);
    EXPECT_TRUE(hasText("残り: 00:05"));
    // Row 0 is the draw, which puts item 0 in row 1. While its time runs, the button does nothing.
    tapAt(rowButtonCenter(1));
    EXPECT_EQ(alert(), "");
    wait(2000);
    EXPECT_TRUE(hasText("残り: 00:03"));

    // Six seconds have now passed against a duration of five, so the item can be had again. The
    // stock is empty, and this time it costs the 30 crystals.
    wait(4000);
    tapAt(rowButtonCenter(1));
    press("はい");
    EXPECT_EQ(fighter().crystals, 0);
}

TEST_F(TabTest, EachItemInStockIsUsedAndTakesEffect) {
    inject("items.json", {{"0", {{"itemNum", 1}}},
                          {"1", {{"itemNum", 1}}},
                          {"2", {{"itemNum", 1}}},
                          {"3", {{"itemNum", 1}}},
                          {"4", {{"itemNum", 1}}}});
    startOn(Tab::Shop);
    // Both values are read before any item is used, because the items change what they are
    // compared with.
    const double chestLights = fighter().stage->zakoLights * Item::ChestLightsFactor;
    const int enemy = fighter().stage->encounteredEnemies;
    // At full MP the recovery item would have nothing to restore, and its check would hold without
    // it.
    fighter().useMp(1);
    const struct {
        ItemId id;
        std::function<bool()> hasTakenEffect;
    } cases[] = {
        {ItemId::Swipe, [&] { return fighter().findItemById(ItemId::Swipe).isUsed(); }},
        {ItemId::Lights, [&] { return fighter().lights == chestLights; }},
        {ItemId::Kill, [&] { return fighter().stage->encounteredEnemies == enemy + 1; }},
        {ItemId::MulDamage, [&] { return fighter().findItemById(ItemId::MulDamage).isUsed(); }},
        {ItemId::MpRecover, [&] { return fighter().mp == fighter().getMpMax(); }},
    };
    for (const auto& [id, hasTakenEffect] : cases) {
        const Item& item = fighter().findItemById(id);
        tapAt(scrollToRow(std::to_string(static_cast<int>(id))));
        EXPECT_EQ(alert(), item.name + " を使いますか？");
        press("はい");
        EXPECT_TRUE(waitUntil(hasTakenEffect, 8000)) << item.name;
        EXPECT_EQ(item.itemNum, 0) << item.name;
    }
    EXPECT_EQ(fighter().crystals, 0);
}

TEST_F(TabTest, ThePotIsNotSoldAtFullMp) {
    inject("fighter.json", {{"crystals", 40}});
    startOn(Tab::Shop);
    const Point button = scrollToRow("5");
    tapAt(button);
    EXPECT_EQ(alert(), "MPはすでに満タンです");
    press("OK");

    // A single missing point of MP is enough for the pot to be offered.
    fighter().useMp(1);
    tapAt(button);
    EXPECT_EQ(alert(), "必殺の壺 を使いますか？");
    press("はい");
    wait(4000);
    EXPECT_EQ(fighter().mp, fighter().getMpMax());
}

TEST_F(TabTest, ATreasureIsSummonedListedAndRaised) {
    // The jewels pay for exactly one summoning, which leaves none for the first attempt at raising
    // the treasure below.
    inject("fighter.json", {{"tenseiCount", 1}, {"jewels", Jingi::getDiscoveryCost(0)}});
    startOn(Tab::Jingis);
    press("閉じる");
    EXPECT_TRUE(hasText("+0%"));
    EXPECT_TRUE(hasText("神器を所持していません"));
    press("召喚");
    ASSERT_EQ(fighter().countOwnedJingis(), 1);
    const Jingi& jingi = *fighter().ownedJingis()[0];
    // The fighter owns the treasure at once, but the page holds its name back until the summoning
    // has played out.
    EXPECT_FALSE(hasText("+0%"));
    EXPECT_FALSE(hasText(jingi.name));
    wait(6000);
    EXPECT_THAT(texts(), Contains(jingi.name));
    EXPECT_FALSE(hasText("神器を所持していません"));

    press("強化");
    EXPECT_EQ(jingi.level, 1);
    fighter().obtainJewels(*jingi.getLevelUpCost());
    press("強化");
    EXPECT_TRUE(hasText("Lv. 2"));
    EXPECT_EQ(fighter().jewels, 0);
}

// The gilt frame of a button is this deep on every side.
constexpr float FrameWidth = 4;

TEST_F(TabTest, EveryLineOfARowButtonLiesOnItsFaceClearOfTheFrame) {
    inject("fighter.json", {{"tenseiCount", 1}, {"jewels", 10}, {"lights", 100}});
    inject("jingis.json", {{"0", {{"level", 1}}}, {"1", {{"level", 15}}}});
    start();
    for (const Tab tab : {Tab::Characters, Tab::KillerTechs, Tab::Jingis}) {
        open(tab);
        int lines = 0;
        app().display().visit([&](Node& node) {
            auto* button = dynamic_cast<BuyButton*>(&node);
            if (!button || !button->isShowing())
                return;
            const Rect face = button->face.contentBounds();
            // With a face from 0 to 100, a line may span 4 to 96. Its box equals its intersection
            // with this area only if it lies wholly inside.
            const Rect clear{face.left + FrameWidth, face.top + FrameWidth, face.right - FrameWidth,
                             face.bottom - FrameWidth};
            button->visit([&](Node& part) {
                const auto* line = dynamic_cast<const Text*>(&part);
                if (!line || line->text().empty() || !line->isShowing())
                    return;
                ++lines;
                const Rect box = line->contentBounds();
                EXPECT_TRUE(box.intersected(clear) == box) << line->text() << " on " << nameOf(tab);
            });
        });
        // Without a line found, the check above would pass without having looked at anything.
        EXPECT_GT(lines, 0) << nameOf(tab);
    }
}

TEST_F(TabTest, AVideoButtonCountsItsPauseDown) {
    inject("fighter.json", {{"lastLightRewardVideoTime", toDateTimeNumber(StartTime)}});
    start();
    wait(1100);
    EXPECT_FALSE(hasText("光獲得"));
    EXPECT_TRUE(hasText("MP回復"));
    // During the pause the button still answers, but with a message instead of the bonus popup.
    tap(100, BarTop + 375);
    EXPECT_EQ(alert(), "現在動画の準備中です");
    EXPECT_EQ(overlay(), "");
    press("閉じる");

    wait(61'000);
    press("光獲得");
    EXPECT_EQ(overlay(), "scenes/popup_bonus");
}

} // namespace

} // namespace morvane::testing
