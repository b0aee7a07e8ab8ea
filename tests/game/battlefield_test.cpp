/*
 * Tests the views of the battlefield mostly one by one, added to a battle view that no screen
 * drives, so that the test alone decides when figures appear, are hit or go. Results are read from
 * the display tree, as counts and positions of nodes, or from counters that claims and callbacks
 * raise. Many pauses end just before or just after an animation does, so a change to the length of
 * an animation calls for a change to the pauses here. For rewards, a view is handed a claim and
 * the test counts when it is paid.
 */
#include "game/game_test.hpp"
#include "models/fighter.hpp"
#include "platform/display/text.hpp"
#include "views/battlefield/back_enemy.hpp"
#include "views/battlefield/battle.hpp"
#include "views/battlefield/bonus.hpp"
#include "views/battlefield/boss.hpp"
#include "views/battlefield/boss_figure.hpp"
#include "views/battlefield/boss_kinds.hpp"
#include "views/battlefield/busho.hpp"
#include "views/battlefield/damage.hpp"
#include "views/battlefield/fighter.hpp"
#include "views/battlefield/front_enemy.hpp"
#include "views/battlefield/soldier.hpp"
#include "views/effects/fast_pegion.hpp"
#include "views/effects/floating_crystals.hpp"
#include "views/effects/floating_lights.hpp"
#include "views/effects/item_much_light.hpp"
#include "views/effects/kaminari.hpp"
#include "views/effects/narration.hpp"

#include <set>

namespace morvane::testing {

namespace {

// Gathers the nodes in the order in which visit reaches them; the count by rows and the search for
// a boss's body rely on it. The pointers own nothing and last only as long as the nodes do.
template <class T>
std::vector<T*> findAll(Node& root) {
    std::vector<T*> found;
    root.visit([&](Node& node) {
        if (auto* match = dynamic_cast<T*>(&node))
            found.push_back(match);
    });
    return found;
}

// A battle view of its own over the running game, with no screen to drive it.
class BattlefieldTest : public GameTest {
protected:
    void SetUp() override {
        options.config.SkipTutorial = true;
        start();
        wait(1000);
        field = &app().display().top().add<BattleView>(context(), fighter());
    }

    const Context& context() { return app().context(); }
    Fighter& fighter() { return context().fighter; }
    Claim claimFor(int& paid) {
        // The claim holds a reference to paid, so the counter has to outlive any payment.
        return fighter().claims.open([&paid] { ++paid; });
    }
    Claim lightsClaimFor(int& paid) {
        return fighter().claims.openForLights([&paid] { ++paid; });
    }

    // How many soldiers of each row are blowing, from the back.
    static std::vector<long> blowing(Node& front) {
        std::vector<long> counts;
        const Group* row = nullptr;
        for (const Soldier* soldier : findAll<Soldier>(front)) {
            // exchange stores the new parent and returns the old one, so a change of row opens a
            // new count. row starts as null, which makes the first soldier open the first: three
            // rows give three numbers.
            if (std::exchange(row, soldier->parent()) != soldier->parent())
                counts.push_back(0);
            counts.back() += soldier->isBlowing();
        }
        return counts;
    }

    BattleView* field = nullptr;
};

TEST_F(BattlefieldTest, OnlyTheSwipeItemLetsAMovingFingerSlash) {
    int slashes = 0;
    const Handle counting = fighter().addEventListener<FighterSlash>([&](const auto&) { ++slashes; });
    const auto moveAfter = [&](Milliseconds time) {
        wait(time);
        run("move 1 300 400");
    };

    run("down 1 320 400");
    moveAfter(100);
    EXPECT_EQ(slashes, 1);

    fighter().findItemById(ItemId::Swipe).use();
    moveAfter(100);
    EXPECT_EQ(slashes, 1) << "a swipe starts with a fresh touch";
    tap(320, 400);
    // The tap is the second slash. A move 33 ms later comes too soon, and one at 34 ms makes the
    // third.
    moveAfter(33);
    EXPECT_EQ(slashes, 2);
    moveAfter(1);
    EXPECT_EQ(slashes, 3);
}

TEST_F(BattlefieldTest, MusicThatGivesWayGoesOnSoftly) {
    Audio& audio = app().audio();
    BattleMusic music(audio, Soundtrack::Scenery, Track::Flute);
    const auto heard = [&] {
        wait(3000);
        std::vector<long> percents;
        for (Channel channel = 1; channel <= 6; ++channel)
            percents.push_back(audio.isPlaying(channel) ? std::lround(100 * audio.volume(channel)) : 0);
        return percents;
    };

    music.play();
    EXPECT_THAT(heard(), ::testing::ElementsAre(0, 0, 40, 0, 0, 0));
    music.switchOnIkusaba();
    EXPECT_THAT(heard(), ::testing::ElementsAre(0, 0, 5, 0, 0, 40));
    music.changeScenery(Track::Powerful);
    music.switchOffIkusaba();
    // The new scenery plays on channel 1 at 40, while the flute on 3 and the music switched off on
    // 6 are turned down to 5 rather than stopped.
    EXPECT_THAT(heard(), ::testing::ElementsAre(40, 0, 5, 0, 0, 5));
    music.stop();
    EXPECT_THAT(heard(), ::testing::Each(0));
}

// The fixture fails on any picture, frame, skin or sound that is asked for and missing.
TEST_F(BattlefieldTest, EveryFigureAndSceneryHasItsArt) {
    for (const BossKind& kind : smallBossKinds()) {
        for (int variant = 1; variant <= SmallBossVariants; ++variant)
            field->add<BossFigure>(kind, variant, EnemyType::BossS).fall();
    }
    for (const BossKind& kind : bigBossKinds()) {
        for (int variant = 1; variant <= BigBossVariants; ++variant) {
            auto& boss = field->add<BossFigure>(kind, variant, EnemyType::BossL);
            wait(300);
            boss.flinch();
            boss.fall();
            boss.remove();
        }
    }

    auto& generals = field->add<BushoView>();
    for (const Busho& busho : fighter().bushos)
        generals.appear(busho.name);
    EXPECT_EQ(generals.numChildren(), fighter().bushos.size());
    generals.showGoureiEffect();

    auto& hero = field->add<FighterView>(context());
    for (const EquipmentKey key : valuesOf<EquipmentKey>()) {
        for (const Rarity rarity : valuesOf<Rarity>()) {
            for (const Ocho ocho : valuesOf<Ocho>())
                hero.changeEquipment(
                    {.part = Equipment::partOf(key), .key = key, .rarity = rarity, .ocho = ocho});
        }
    }
    for (const KillerTech& tech : fighter().killerTechs)
        hero.useKillerTech(tech.id);
    wait(200);

    for (int change = 0; change < 60; ++change) {
        field->changeTime();
        field->changeBase(app().display().top());
        field->changeGround();
    }
}

TEST_F(BattlefieldTest, ABossThatFledComesBackTheSameAndOneThatFellDoesNot) {
    auto& boss = field->add<BossView>(context());
    // Kinds are told apart by where the body stands, which many share; hence the many rounds.
    const auto meet = [&](bool isFelled) {
        boss.appear(EnemyType::BossM);
        const float bodyX = findAll<Sprite>(boss).front()->x;
        boss.loseHp(isFelled);
        boss.disappear();
        wait(320);
        EXPECT_EQ(boss.numChildren(), 0U);
        return bodyX;
    };
    std::set<float> seen;
    for (int round = 0; round < 30; ++round) {
        const float fled = meet(false);
        // The boss that fled has to return, so the second meeting, in which it falls, shows the
        // same body. The next round is then free to bring another.
        EXPECT_EQ(meet(true), fled);
        seen.insert(fled);
    }
    // Without a second position the equalities above would hold even if the same boss came each
    // time.
    EXPECT_GT(seen.size(), 1U);
}

TEST_F(BattlefieldTest, AHitThrowsSoldiersByItsPointsAndLaterByItsShare) {
    // Rows hold 3, 4 and 5 soldiers. In the cases of up to 10 points the points decide and the
    // back row goes first: 7 points throw {3, 2, 0}. With 20 points the share does: 20 of 1000
    // throws one from each row, 20 of 100 three, and 20 of a million nobody.
    const struct {
        Motion motion;
        double damage;
        double maxHp;
        std::vector<long> thrown;
    } cases[] = {
        {Motion::Left, 3, 1e6, {3, 0, 0}},        {Motion::Right, 7, 1e6, {3, 2, 0}},
        {Motion::UpperLeft, 10, 1e6, {3, 4, 2}},  {Motion::Random, 20, 1000, {1, 1, 1}},
        {Motion::UpperRight, 20, 100, {3, 3, 3}}, {Motion::Left, 20, 1e6, {0, 0, 0}},
        {Motion::Left, 1e100, 1e100, {3, 4, 5}},  {Motion::None, 100, 100, {0, 0, 0}},
    };
    auto& front = field->add<FrontEnemyView>(context(), 1);
    front.appear();
    for (const auto& hit : cases) {
        front.loseHp(hit.motion, true, hit.damage, hit.maxHp);
        EXPECT_EQ(blowing(front), hit.thrown) << hit.damage << " of " << hit.maxHp;
        wait(720);
        EXPECT_EQ(findAll<Soldier>(front).size(), 12U);
    }
}

TEST_F(BattlefieldTest, NobodyCanBeThrownUntilTheWhirlwindHasPassed) {
    auto& front = field->add<FrontEnemyView>(context(), 1);
    front.appear();
    front.windUp();
    wait(1400);
    // A hit for all 100 of 100 points, yet the whirlwind, still at work at 1.4 s, keeps it from
    // throwing anyone.
    front.loseHp(Motion::Left, false, 100, 100);
    EXPECT_EQ(findAll<Soldier>(front).size(), 12U);
    wait(250);
    EXPECT_THAT(blowing(front), ::testing::ElementsAre(0, 0, 0));
}

TEST_F(BattlefieldTest, SoldiersWhoAppearBeforeTheLastHaveFadedStayVisible) {
    auto& front = field->add<FrontEnemyView>(context(), 1);
    front.appear();
    // The soldiers are gone 620 ms after they are sent away, as the end of the test shows. Pauses
    // of 0, 300 and 550 ms call the next ones before that and 700 after it; an old fade that runs
    // on must not take them away.
    for (const Milliseconds pause : {0, 300, 550, 700}) {
        front.disappear();
        wait(pause);
        front.appear();
        wait(1000);
        EXPECT_EQ(front.alpha, 1) << pause;
        EXPECT_EQ(findAll<Soldier>(front).size(), 12U) << pause;
    }
    front.disappear();
    wait(620);
    EXPECT_THAT(findAll<Soldier>(front), ::testing::IsEmpty());
}

TEST_F(BattlefieldTest, DustThatFlowsAgainKeepsToOneLoop) {
    auto& front = field->add<FrontEnemyView>(context(), 1);
    front.appear();
    wait(500);
    front.stopDustFlowing();
    const std::size_t tweens = app().display().tweens().count();
    front.flowDust();
    front.flowDust();
    // One loop takes two tweens, so the second call must have added none.
    EXPECT_EQ(app().display().tweens().count(), tweens + 2);
}

TEST_F(BattlefieldTest, TheColumnResumesWhereItStoodAndKeepsTheNearerInFront) {
    auto& column = field->add<BackEnemyView>(1);
    column.moveLines();
    wait(2000);
    column.stopLines();
    wait(5000);
    column.moveLines();
    // Only moving time counts: 2000 and 450 ms make 2450, just before the leader goes back to the
    // start. The next 100 ms carry it over, and it becomes the first child, behind the others.
    wait(450);
    const Node& leader = column.child(7);
    EXPECT_GT(leader.y, 115);
    wait(100);
    EXPECT_NEAR(leader.y, -20, 0.1);
    EXPECT_EQ(&column.child(0), &leader);
}

TEST_F(BattlefieldTest, DamageNumbersAreThinnedOutAndGoAway) {
    Throttle throttle(app().display().clock());
    for (int hit = 0; hit < 6; ++hit) {
        wait(40);
        showDamage(*field, throttle, 5);
    }
    // Six hits 40 ms apart give three numbers, as those too close to a shown one are dropped.
    EXPECT_EQ(findAll<Text>(*field).size(), 3U);
    wait(620);
    EXPECT_THAT(findAll<Text>(*field), ::testing::IsEmpty());
}

TEST_F(BattlefieldTest, OneBoxFallsAtATimeAndAFadingCarrierCanStillBeCaught) {
    auto& carriers = field->add<BonusView>(context());
    const auto first = Bonus::createLight(1, false);
    const auto second = Bonus::createCrystal(1, false);
    const auto touch = [&](std::size_t index) {
        const Point point = carriers.child(index).toContent({});
        tap(point.x, point.y);
    };
    carriers.showNewBonus(first);
    wait(2000);
    carriers.showNewBonus(second);
    wait(1000);

    carriers.disappearBonus(*first);
    wait(100);
    touch(0);
    // Ignored, because the first carrier's box is still falling. The second is caught only by the
    // later touch, when it has become child 0.
    touch(1);
    wait(850);
    EXPECT_TRUE(first->isUsed);
    EXPECT_FALSE(second->isUsed);
    ASSERT_EQ(carriers.numChildren(), 1U);

    touch(0);
    carriers.clear();
    wait(850);
    EXPECT_TRUE(second->isUsed);
    EXPECT_EQ(carriers.numChildren(), 0U);
}

TEST_F(BattlefieldTest, LightsPayOnLandingOrAtOnceWhenTheyComeTooThick) {
    auto& lights = field->add<FloatingLightsView>(context());
    int paid = 0;
    wait(301);
    lights.newFromZako(claimFor(paid));
    lights.newFromBoss(claimFor(paid));
    wait(150);
    lights.newFromSlash(claimFor(paid));
    EXPECT_EQ(paid, 0);
    wait(250);
    lights.newFromZako(claimFor(paid));
    wait(1250);
    // One of the four claims has been paid by now and the rest follow within 450 ms; the counter
    // would show one paid twice or lost.
    EXPECT_EQ(paid, 1);
    wait(450);
    EXPECT_EQ(paid, 4);
    EXPECT_EQ(lights.numChildren(), 0U);
}

TEST_F(BattlefieldTest, TheChestsTwoDecoysCreditNoLightsButTheCounterHearsThemLand) {
    auto& lights = field->add<FloatingLightsView>(context());
    std::vector<double> gains;
    const Handle listening = fighter().addEventListener<FighterLightsChanged>(
        [&](const FighterLightsChanged& change) { gains.push_back(change.diff.value_or(-1)); });
    const double before = fighter().lights;
    lights.newFromChest(fighter().promiseLights(500));
    wait(1000);
    EXPECT_THAT(gains, ::testing::IsEmpty());
    wait(1000);
    EXPECT_THAT(gains, ::testing::UnorderedElementsAre(0, 0, 500));
    EXPECT_EQ(fighter().lights, before + 500);
}

TEST_F(BattlefieldTest, HaltedLightsNeverPayAndAreClearedAwayWhileCrystalsLand) {
    auto& lights = field->add<FloatingLightsView>(context());
    int paidLights = 0;
    int paidCrystals = 0;
    lights.newFromBoss(lightsClaimFor(paidLights));
    lights.newFromChest(lightsClaimFor(paidLights));
    // Fifty crystals fly as ten figures, yet the single claim is paid once.
    EXPECT_EQ(field->add<FloatingCrystalsView>(50, claimFor(paidCrystals)).numChildren(), 10U);
    wait(500);
    lights.stopAll();
    // Longer than a flight lasts, so lights that had not been halted would have landed.
    wait(2000);
    EXPECT_EQ(paidLights, 0);
    EXPECT_EQ(paidCrystals, 1);
    lights.clear();
    EXPECT_THAT(findAll<RewardFlight>(*field), ::testing::IsEmpty());
    // As a rebirth does, so that the exit does not pay them either.
    fighter().claims.forfeitLights();
}

TEST_F(BattlefieldTest, SetPiecesCallBackOnceOnTimeAndLeaveNothingBehind) {
    auto& hero = field->add<FighterView>(context());
    const std::pair<Milliseconds, std::function<void(Callback)>> pieces[] = {
        {200, [&](Callback done) { field->add<KaminariView>(context(), done); }},
        {2500, [&](Callback done) { field->add<FastPegionView>(context(), done); }},
        {5600, [&](Callback done) { field->add<ItemMuchLightView>(context(), done); }},
        {1600, [&](Callback done) { field->add<NarrationView>(context(), "関羽", done); }},
        {1000, [&](Callback done) { field->showIkusabaLights(done); }},
        {1600, [&](Callback done) { hero.showItemAnimation(ItemId::Kill, done); }},
        {1000, [&](Callback done) { hero.showItemAnimation(ItemId::MpRecover, done); }},
    };
    const std::size_t nodes = findAll<Node>(*field).size();
    for (const auto& [time, begin] : pieces) {
        int calls = 0;
        begin([&] { ++calls; });
        // Looks 50 ms before and 50 ms after the due time. The 2.5 s that follow would reveal a
        // second call, and let what still moves finish before the nodes are counted.
        wait(time - 50);
        EXPECT_EQ(calls, 0) << time;
        wait(100);
        EXPECT_EQ(calls, 1) << time;
        wait(2500);
        EXPECT_EQ(calls, 1) << time;
        EXPECT_EQ(findAll<Node>(*field).size(), nodes) << time;
        EXPECT_NEAR(field->x, CENTER_X, 0.01) << time;
    }
}

} // namespace

} // namespace morvane::testing
