/*
 * Plays through the fighter's progress in memory: levels, lights, crystals, generals, items,
 * equipment, treasures and rebirth, checking the numbers, the events and the log lines that come
 * out. The aliases of ModelTest give one fixture several suite names. Randomness comes from
 * numbers queued in dice.draws, and time moves only when a test advances clock or skips wallClock.
 * Rewards from drops and items stay open as claims until claim() or settle() pays them, so many
 * tests call settle() before reading a balance. Event watchers are attached before the action that
 * they observe, and state is read again through fighter after a launch.
 */
#include "model_test.hpp"

namespace morvane::testing {

namespace {

using Hero = ModelTest;

// A quote is the total cost and the number of levels it buys, and is {0, 0} when not even one is
// affordable. Ten levels from level 1 cost 71, so 70 lights fall back to nine for 62. The extra
// amount counts as money too: 986 is within 500 + 500, though not within the lights alone.
TEST_F(Hero, QuotesTheMostLevelsThatTheLightsBuy) {
    const struct {
        double lights;
        int times;
        double extra;
        LevelUpQuote quote;
    } cases[] = {{5, 10, 0, {0, 0}},
                 {6, 1, 0, {6, 1}},
                 {70, 10, 0, {62, 9}},
                 {71, 10, 0, {71, 10}},
                 {500, MaxLevelUpTimes, 500, {986, 42}}};
    for (const auto& [lights, times, extra, quote] : cases) {
        fighter->lights = lights;
        EXPECT_EQ(fighter->getMaxLevelUpTimesAndCost(times, extra), quote) << lights;
    }
    // The next boost lies strictly above the given level: at 10 the answer is already the one at
    // 30.
    EXPECT_EQ(findNextDamageBoost(9), (DamageBoost{10, 2}));
    EXPECT_EQ(findNextDamageBoost(10), (DamageBoost{30, 4}));
    EXPECT_EQ(findNextDamageBoost(500), (DamageBoost{510, 1 << 26}));
}

TEST_F(Hero, PaysBeforeTheLevelIsAnnounced) {
    trace<FighterLightsChanged, FighterLevelUp>(*fighter);
    fighter->lights = 70;
    // Ten levels cost 71, so the call with 70 lights buys nothing at all, not the nine that are
    // affordable. Buying exactly nine costs 62 and leaves 8.
    fighter->levelUp(10);
    EXPECT_THAT(traced, IsEmpty());
    fighter->levelUp(9);
    EXPECT_THAT(traced, ElementsAre("fighter-lights-changed", "fighter-level-up"));
    EXPECT_EQ(fighter->level, 10);
    EXPECT_EQ(fighter->lights, 8);
}

TEST_F(Hero, MpRecoversByTheMinuteUpToItsMaximum) {
    fighter->mpMax = 50.5;
    fighter->mp = 0;
    wear(EquipmentKey::MpMax, Rarity::Rare, 3);
    EXPECT_EQ(fighter->getMpMax(), 57);
    // A negative absence, as from a clock set back, takes no MP away, and only whole minutes
    // count: 119 seconds give 1 MP. The 56 points then missing from 57 take 56 minutes, given in
    // seconds.
    fighter->recoverMpOffline(-3600);
    fighter->recoverMpOffline(119);
    EXPECT_EQ(fighter->mp, 1);
    EXPECT_EQ(fighter->getMpRecoverDuration(), 56 * 60);

    const auto& changes = watch<FighterMpChanged>(*fighter);
    fighter->startMpRecovering();
    // Starting again while recovery runs must not add a second timer, or the first minute would
    // bring MP to 3 instead of 2.
    fighter->startMpRecovering();
    clock.advance(60'000);
    EXPECT_EQ(fighter->mp, 2);
    clock.advance(100 * 60'000);
    EXPECT_EQ(fighter->mp, 57);
    // One event for each point from 1 to 57. The minutes left over after the maximum is reached
    // announce nothing.
    EXPECT_THAT(changes, SizeIs(56));
}

TEST_F(Hero, CrystalsAreLoggedUnlessRefused) {
    const auto& refusals = watch<FighterCrystalsChangedFailure>(*fighter);
    fighter->obtainCrystals(3);
    // A refusal leaves the balance alone and writes no log line, only the failure event. Spending
    // the exact balance of 3 is allowed.
    EXPECT_FALSE(fighter->useCrystals(4));
    EXPECT_TRUE(fighter->useCrystals(3));
    EXPECT_THAT(refusals, SizeIs(1));
    EXPECT_THAT(logged.events, ElementsAre("achievement id=totalCrystals stage=1 tensei=0 value=3",
                                           "clystals num=3 reason=nil stage=1 status=obtain tensei=0",
                                           "clystals num=3 stage=1 status=use tensei=0"));
}

using OpenClaims = ModelTest;

TEST_F(OpenClaims, PayOnceWhetherTheFlightOrTheLifecycleComesFirst) {
    const auto& lights = watch<FighterFindLights>(*fighter);
    const auto& crystals = watch<FighterFindCrystals>(*fighter);
    fell();
    fell();
    fighter->findCrystals(50);
    // Stands for the end of a drop's flight. The second claim of the same drop pays nothing, so
    // one of the two lights is still open when settle() runs.
    lights[0].claim();
    lights[0].claim();
    EXPECT_EQ(fighter->lights, 1);

    fighter->settle();
    EXPECT_EQ(fighter->lights, 2);
    EXPECT_EQ(fighter->crystals, 50);
    // Claims that settle() has already paid stay closed, whether the late call comes from the
    // flight or from another settle().
    lights[1].claim();
    crystals[0].claim();
    fighter->settle();
    EXPECT_EQ(fighter->lights, 2);
    EXPECT_EQ(fighter->crystals, 50);

    fell();
    launch();
    // This claim was opened before the launch, so it must not pay into the game that runs now.
    lights[2].claim();
    EXPECT_EQ(fighter->lights, 0);
}

TEST_F(OpenClaims, SettlingCarriesOutItemsAndPaysWhatTheyBring) {
    fighter->mp = 0;
    for (const ItemId id : {ItemId::Lights, ItemId::Kill, ItemId::MpRecover}) {
        fighter->obtainItem(id);
        fighter->useItem(fighter->findItemById(id));
    }
    // Using an item only opens its effect. MP was set to 0 first so that this sum shows any effect
    // that came too early.
    EXPECT_EQ(fighter->lights + fighter->mp + fighter->totalKillZako, 0);
    fighter->settle();
    EXPECT_EQ(fighter->totalKillZako, 1);
    // The 1500 come from the lights item and the 1 from the enemy that the kill item felled. That
    // drop opens only while settling, so settle() must also pay claims that arise as it works.
    EXPECT_EQ(fighter->lights, 1500 + 1);
    EXPECT_EQ(fighter->mp, fighter->mpMax);
}

using Generals = ModelTest;

TEST_F(Generals, PricesAndDamageFollowFromTheUnlockCost) {
    Busho busho({.unlockCost = 50, .unlockOrder = 2, .skills = {{.unlockLevel = 1}}});
    // From level 0 the price is the unlock alone, whatever number of levels is asked for. Likewise
    // levelUp(10) on a locked general only brings it to level 1.
    EXPECT_EQ(busho.getLevelUpCostFrom(10, 0), 50);
    EXPECT_EQ(busho.skills[0].unlockCost, 550);
    EXPECT_EQ(busho.calcDamage(), 0);
    busho.levelUp(10);
    EXPECT_EQ(busho.level, 1);
    EXPECT_EQ(busho.getLevelUpCostFrom(10, 1), 792);
    EXPECT_EQ(busho.getMaxLevelUpTimesAndCost(10, 40), (LevelUpQuote{0, 0}));
    EXPECT_EQ(busho.getMaxLevelUpTimesAndCost(10, 100), (LevelUpQuote{55, 1}));
    EXPECT_EQ(busho.getMaxLevelUpTimesAndCost(MaxLevelUpTimes, 1000), (LevelUpQuote{911, 11}));
    // Level prices are not strictly proportional to the unlock cost: the first level after the
    // unlock costs 55 for a cost of 50, but 542 for 500.
    EXPECT_EQ(Busho({.level = 1, .unlockCost = 500}).getLevelUpCostFrom(1, 1), 542);

    busho.levelUp(9);
    EXPECT_EQ(busho.calcDamage(), 92);
    // The first argument multiplies the damage directly, while the second selects a factor that
    // grows steeply: 1.8 for 1 and 860,000,000 for 35.
    EXPECT_DOUBLE_EQ(busho.calcDamage(2, 1), 92 * 2 * 1.8);
    EXPECT_EQ(busho.calcDamage(1, 35), 92 * 860'000'000.0);
    EXPECT_EQ(Busho::getDisplayName("孫尚香（呉）"), "孫尚香");
}

TEST_F(Generals, ALimitedOneJoinsOnlyItsOwnDynastyAndTheUnlockIsSaved) {
    fighter->lights = 30;
    // Neither before joining a dynasty nor under the wrong one does the purchase go through. The
    // 30 lights must survive both refusals, since the purchase under Gi relies on them.
    fighter->levelUpBusho(firstBusho());
    fighter->joinOcho(Ocho::Go);
    fighter->levelUpBusho(firstBusho());
    EXPECT_FALSE(fighter->isUnlockedBusho());

    fighter->joinOcho(Ocho::Gi);
    EXPECT_TRUE(fighter->unlockableBushoExists());
    trace<BushoIsUnlocked, BushoLevelUp>(firstBusho());
    fighter->levelUpBusho(firstBusho());
    EXPECT_THAT(traced, ElementsAre("busho-is-unlocked", "busho-level-up"));
    // No explicit save comes before this launch, so the unlock must have been written by
    // levelUpBusho() itself.
    launch();
    EXPECT_EQ(fighter->lights, 0);
    EXPECT_EQ(firstBusho().level, 1);
    EXPECT_TRUE(firstBusho().isCollected);
}

TEST_F(Generals, SkillsReachTheirTargets) {
    Busho& owner = firstBusho();
    // Gives the owner a single new skill and buys it twice, since a skill already bought must not
    // apply its effect again. The values are different primes, so each product below shows exactly
    // which effects arrived, and that each did so once.
    const auto buy = [&](EffectTarget target, EffectKey key, double value, std::optional<Ocho> ocho = {}) {
        owner.skills = {{.effect = {{"", target, key, Operation::Mul, value, ocho}}}};
        fighter->unlockBushoSkill(owner);
        fighter->unlockBushoSkill(owner);
    };
    buy(EffectTarget::Self, EffectKey::DamageMagnification, 2);
    buy(EffectTarget::Busho, EffectKey::DamageMagnification, 3, Ocho::Go);
    buy(EffectTarget::Busho, EffectKey::DamageMagnification, 5);
    buy(EffectTarget::AllCharacter, EffectKey::DamageMagnification, 7);
    buy(EffectTarget::Fighter, EffectKey::AllLightMagnification, 11);
    buy(EffectTarget::BonusCreator, EffectKey::LightMagnification, 13);
    // The factor 3 is absent because that skill is restricted to Go, to which the owner does not
    // belong. 周瑜 gets it, but not the 2 that the owner keeps to itself.
    EXPECT_EQ(owner.damageMagnification, 2 * 5 * 7);
    EXPECT_EQ(fighter->findBushoByName("周瑜")->damageMagnification, 3 * 5 * 7);
    EXPECT_EQ(fighter->damageMagnification, 7);
    EXPECT_EQ(fighter->zakoLightMagnification, 11);
    EXPECT_EQ(fighter->bossLightMagnification, 11);
    EXPECT_EQ(fighter->bonusCreator.lightMagnification, 13);
}

TEST_F(Generals, AHelmetHelpsOnlyItsOwnDynasty) {
    wear(EquipmentKey::AllBushoDamage, Rarity::Common, 2);
    // The draw decides which dynasty the helmet is for, and 1 makes it 魏. The piece worn before it
    // goes on helping everyone, which is why 劉備 still has 2 while 曹操 reaches 8.
    dice.draws = {1};
    EXPECT_EQ(wear(EquipmentKey::BushoDamage, Rarity::Legendary, 2).name, "魏の宝兜");
    EXPECT_EQ(fighter->getDamageMagnificationForBusho(*fighter->findBushoByName("曹操")), 8);
    EXPECT_EQ(fighter->getDamageMagnificationForBusho(*fighter->findBushoByName("劉備")), 2);
}

using Belongings = ModelTest;

TEST_F(Belongings, ATimedItemIsPaidOnceAndRunsOnWhileTheGameIsAway) {
    // Looks the item up on each call, because a reference kept across saveAndLaunch() would not
    // follow the fighter restored there.
    const auto potion = [&]() -> Item& { return fighter->findItemById(ItemId::MulDamage); };
    fighter->useItem(potion());
    EXPECT_FALSE(potion().isUsed());
    fighter->crystals = 2 * potion().price;
    fighter->useItem(potion());
    // Using the potion while it is still running charges nothing, so one of the two prices
    // remains.
    fighter->useItem(potion());
    EXPECT_EQ(fighter->crystals, potion().price);
    EXPECT_EQ(logged.events.back(), "useItem id=4 level=1 stage=1 tensei=0");

    // The effect is measured by the wall clock and therefore runs on across a restart. It still
    // holds one unit before its duration ends and is gone exactly at the end.
    wallClock.skip(potion().duration - 1);
    saveAndLaunch();
    EXPECT_EQ(fighter->calcSlashDamage(), 2);
    wallClock.skip(1);
    EXPECT_EQ(fighter->calcSlashDamage(), 1);

    fighter->obtainItem(ItemId::MulDamage, 2);
    // Stock is used before crystals: one of the two potions goes and the balance stays as it was.
    fighter->useItem(potion());
    EXPECT_EQ(potion().itemNum, 1);
    EXPECT_EQ(fighter->crystals, potion().price);
}

TEST_F(Belongings, EquipmentDropsOnItsStagesNearTheBestOne) {
    std::vector<int> stages;
    for (int id = 1; id <= 100; ++id) {
        if (Equipment::canBeFound(id, id))
            stages.push_back(id);
    }
    EXPECT_THAT(stages, ElementsAre(5, 10, 15, 20, 25, 30, 35, 55, 75, 95));
    // The first argument is the stage and the second the best one reached. Stage 55 still drops
    // equipment when the best is 13 ahead, but no longer at 14.
    EXPECT_TRUE(Equipment::canBeFound(55, 68));
    EXPECT_FALSE(Equipment::canBeFound(55, 69));

    jumpToStage(5);
    reachBoss();
    fell();
    EXPECT_THAT(fighter->ownedEquipments, SizeIs(1));

    // Each piece takes four draws, the last of which becomes its id, so a change in the number or
    // order of draws would upset the second piece too.
    dice.draws = {7, 80, -5, 42, 2, 81, 5, 43};
    const Equipment aura = Equipment::getRandomly(250, dice);
    EXPECT_EQ(std::tuple(aura.name, aura.level, aura.id), std::tuple("涼風の霊気", 1, 42));
    const Equipment sword = Equipment::getRandomly(51, dice);
    EXPECT_EQ(std::tuple(sword.name, sword.level, sword.getValue()), std::tuple("銀の大剣", 7, 8));
}

TEST_F(Belongings, OnlyAnOwnedPieceThatIsNotWornCanBeSold) {
    const Equipment spare = wear(EquipmentKey::AllDamage, Rarity::Rare, 1);
    const Equipment worn = wear(EquipmentKey::CriticalDamage, Rarity::Common, 1);
    // Both pieces belong in the same slot. autoEquip() leaves an occupied slot alone, so the spare
    // stays unworn and can be sold.
    fighter->autoEquip(spare);
    saveAndLaunch();
    fighter->sellEquipment(worn);
    // The argument is a reference into the very list that the sale removes it from. The next call
    // names the same piece by a copy and must not pay again: the total stays at the 2 crystals of
    // one sale.
    fighter->sellEquipment(fighter->ownedEquipments.front());
    fighter->sellEquipment(spare);
    fighter->settle();
    EXPECT_THAT(fighter->ownedEquipments, ElementsAre(worn));
    EXPECT_EQ(fighter->crystals, 2);
}

TEST_F(Belongings, TakingOffAPieceEmptiesItsSlotWhicheverPieceIsNamed) {
    fighter->mpMax = 50;
    const Equipment sword = wear(EquipmentKey::AllDamage, Rarity::Common, 1);
    const Equipment aura = wear(EquipmentKey::MpMax, Rarity::Rare, 3);
    const Equipment otherAura =
        Equipment::getFromCatalog(EquipmentKey::CriticalRate, Rarity::Common, 1, 99, dice);
    trace<FighterEquip>(*fighter);
    // This piece was never worn or owned, but it shares the aura's slot, and the slot is what
    // counts. The second call finds the slot empty and does nothing; neither announces an equip.
    fighter->removeEquipment(otherAura);
    fighter->removeEquipment(otherAura);
    EXPECT_EQ(fighter->getMpMax(), 50);
    EXPECT_THAT(traced, IsEmpty());

    saveAndLaunch();
    EXPECT_THAT(fighter->equipments, ElementsAre(::testing::Pair(EquipmentPart::Sword, sword)));
    EXPECT_THAT(fighter->ownedEquipments, ElementsAre(sword, aura));
    // Once taken off, the aura is still owned and has become sellable, even after a restart.
    fighter->sellEquipment(aura);
    fighter->settle();
    EXPECT_THAT(fighter->ownedEquipments, ElementsAre(sword));
    EXPECT_EQ(fighter->crystals, 2);
}

class Treasures : public ModelTest {
protected:
    Treasures() { fighter->jewels = fighter->crystals = 1e6; }

    // Discovers the named treasure by choosing the draw. The draw counts from 1 through those
    // still locked, so with two locked ones ahead of the target it is 3. The name must exist and
    // still be locked. The reference points into the fighter's own list and is good only as long
    // as that list.
    Jingi& discover(std::string_view name) {
        const auto found = std::ranges::find(fighter->jingis, name, &Jingi::name);
        dice.draws = {1 + static_cast<int>(
                              std::count_if(fighter->jingis.begin(), found, std::mem_fn(&Jingi::isLocked)))};
        fighter->discoverJingi();
        return *found;
    }
};

TEST_F(Treasures, DismantlingRefundsEveryJewel) {
    discover("古の宝物");
    discover("古の鎧");
    Jingi& sword = discover("英傑の長剣");
    fighter->levelUpJingi(sword);
    fighter->levelUpJingi(sword);
    // The 18 is all that the sword took, its discovery and two level-ups together. Salvaging gives
    // back exactly that and leaves the 2 and 4 of the others spent.
    EXPECT_EQ(fighter->jewels, 1e6 - 2 - 4 - 18);
    EXPECT_DOUBLE_EQ(fighter->jingiProps.damage, sword.getShownEffectValue(3));

    fighter->salvageJingi(sword);
    // The sword is locked again by now, so this call neither refunds jewels nor takes crystals a
    // second time.
    fighter->salvageJingi(sword);
    EXPECT_EQ(fighter->jewels, 1e6 - 2 - 4);
    EXPECT_EQ(fighter->crystals, 1e6 - Jingi::getSalvageCost(3));
    EXPECT_EQ(fighter->jingiProps.damage, 1);
    EXPECT_THAT((std::array{Jingi::getSalvageCost(1), Jingi::getSalvageCost(10), Jingi::getSalvageCost(26)}),
                ElementsAre(51, 95, 721));
}

TEST_F(Treasures, DismantlingKeepsTheOthersShareOfAKey) {
    Jingi& crown = discover("古の王冠");
    Jingi& glory = discover("呉の栄光");
    fighter->levelUpJingi(crown);
    const auto dpsOf = [&](std::string_view name) { return fighter->findBushoByName(name)->jingiProps.dps; };
    // Effects on the same key add up on a base of 1 instead of multiplying. Salvaging one must
    // therefore take out its own share and leave the crown's; resetting the key to 1 would lose
    // it.
    EXPECT_DOUBLE_EQ(dpsOf("孫権"), 1 + crown.getEffectValue() + glory.getEffectValue());
    fighter->salvageJingi(glory);
    EXPECT_DOUBLE_EQ(dpsOf("孫権"), 1 + crown.getEffectValue());
    EXPECT_DOUBLE_EQ(dpsOf("曹操"), 1 + crown.getEffectValue());
}

TEST_F(Treasures, AllCanBeOwnedRaisedSavedAndUndone) {
    fighter->jewels = 1e12;
    // These loops end only if each purchase moves the state on: a call that did nothing while its
    // check still allowed it would repeat for ever.
    while (fighter->canDiscoverJingi())
        fighter->discoverJingi();
    EXPECT_TRUE(fighter->hasDiscoveredAllJingis());
    for (Jingi& jingi : fighter->jingis) {
        while (fighter->canLevelUpJingi(jingi))
            fighter->levelUpJingi(jingi);
        EXPECT_TRUE(jingi.isMaxLevel());
    }
    for (const KillerTech& killerTech : fighter->killerTechs)
        EXPECT_GT(killerTech.getCostMp(), 0) << killerTech.name;

    const double damage = fighter->calcSlashDamage();
    saveAndLaunch();
    // Compared exactly, so the effects restored from the save must give the same double as those
    // built up by purchases.
    EXPECT_EQ(fighter->calcSlashDamage(), damage);
    for (Jingi& jingi : fighter->jingis)
        fighter->salvageJingi(jingi);
    EXPECT_EQ(fighter->jewels, 1e12);
    EXPECT_EQ(fighter->calcSlashDamage(), 1);
    EXPECT_EQ(fighter->jingis[0].initialDamageBonus, fighter->jingis[0].defaultInitialDamageBonus);
}

using Rebirth = ModelTest;

TEST_F(Rebirth, JewelsGrowWithTheStage) {
    // Stage 75 is the first that pays: 74 gives 0 jewels.
    for (const auto& [id, jewels] : {std::pair{74, 0}, {75, 1}, {80, 1}, {85, 3}, {100, 7}, {200, 90}}) {
        jumpToStage(id);
        EXPECT_EQ(fighter->calcJewels(), jewels) << id;
    }
    fighter->level = 499;
    EXPECT_FALSE(fighter->canTensei());
    fighter->level = 500;
    EXPECT_TRUE(fighter->canTensei());
}

TEST_F(Rebirth, ResetsTheRunAndKeepsTheRest) {
    // Copies only the FighterRun part of the fighter, before anything changes, to compare with
    // after the rebirth.
    const FighterRun initial = *fighter;
    fighter->joinOcho(Ocho::Gi);
    jumpToStage(100);
    fighter->obtainLights(1e20);
    // Brings level 1 to 500, the lowest at which a rebirth is allowed.
    fighter->levelUp(499);
    fighter->levelUpBusho(firstBusho());
    fighter->levelUpBusho(firstBusho(), 99);
    fighter->unlockBushoSkill(firstBusho());
    fighter->levelUpKillerTech(tech(KillerTechId::Moukou));
    fighter->useKillerTech(KillerTechId::Moukou);
    fighter->useKillerTech(KillerTechId::Gourei, true);
    fighter->bonusCreator.appearRate = 0.9;
    wear(EquipmentKey::MpMax, Rarity::Common, 1);
    fell();
    fighter->findCrystals(5);

    fighter->tensei();
    // The drops opened before the rebirth are settled only after it, which shows that tensei()
    // discards open lights but leaves open crystals to be paid.
    fighter->settle();
    EXPECT_THAT(logged.events, ::testing::Contains("tensei level=500 stage=100 times=1"));
    EXPECT_EQ(fighter->lights, 0) << "lights in the air are lost";
    EXPECT_EQ(fighter->crystals, 5) << "crystals in the air are not";
    EXPECT_EQ(fighter->bonusCreator.appearRate, 0.5);
    EXPECT_FALSE(fighter->bonusCreator.isMpBonusEnabled);
    // A timer left over from the old run, such as that of a technique in use, would go on acting
    // on the new one.
    EXPECT_EQ(clock.timerCount(), 0);

    launch();
    EXPECT_EQ(std::tuple(fighter->jewels, fighter->tenseiCount, fighter->totalLights),
              std::tuple(7, 1, 1e20));
    EXPECT_EQ(std::tuple(stage().id, fighter->level, fighter->ocho), std::tuple(1, 1, std::nullopt));
    // MP starts full, and the maximum includes the 2 from the piece put on before the rebirth, so
    // equipment stays worn.
    EXPECT_EQ(fighter->mp, initial.mpMax + 2);
    EXPECT_EQ(fighter->calcSlashDamage(), 1);
    EXPECT_TRUE(firstBusho().isLocked() && firstBusho().isCollected && firstBusho().skills[0].isLocked);
    EXPECT_EQ(firstBusho().damageMagnification * firstBusho().magnificationByKillerTech, 1);
    EXPECT_TRUE(tech(KillerTechId::Moukou).isLocked());
    EXPECT_EQ(fighter->achievements.at(AchievementId::ReachedStages).currentValue, 100);
}

using Achievements = ModelTest;

TEST_F(Achievements, MilestonesAreAnnouncedAndCollectedOneAtATime) {
    Achievement& taps = fighter->achievements.at(AchievementId::TapCount);
    const auto& announced = watch<AchievementUpdateMilestone>(taps);
    // No milestone has been reached yet, so this must pay nothing; the crystals checked below
    // would otherwise be too many.
    fighter->collectReward(taps);
    // Jumping straight to the second milestone's value announces both that were passed. Repeating
    // the value, or reporting a lower one, announces nothing more.
    fighter->updateAchievement(taps.id, taps.milestones[1].value);
    fighter->updateAchievement(taps.id, taps.milestones[1].value);
    fighter->updateAchievement(taps.id, 1);
    EXPECT_THAT(announced, SizeIs(2));
    EXPECT_THAT(logged.events, IsEmpty());

    fighter->collectReward(taps);
    fighter->settle();
    EXPECT_EQ(fighter->crystals, taps.milestones[0].reward.value);
    EXPECT_EQ(&taps.getCurrentMilestone(), &taps.milestones[1]);

    fighter->updateAchievement(taps.id, 1e9);
    // Each call hands out one reward in order, starting from the second, as the first is already
    // collected. When none is left the result is nullopt, not 0.
    for (std::size_t i = 1; i < taps.milestones.size(); ++i)
        EXPECT_EQ(taps.collectReward(), taps.milestones[i].reward.value);
    EXPECT_EQ(taps.collectReward(), std::nullopt);
    EXPECT_TRUE(taps.isCompleted());
}

} // namespace

} // namespace morvane::testing
