/*
 * Tests what the game gives outside of battle: flying gifts, earnings for time away, login rewards
 * and videos, with the server settings that tune them. Two clocks are in play: one drives the
 * spawners' timers, while wallClock gives the date that login rewards and video pauses are judged
 * by. Launching again replaces the fighter, which shows what was saved, so events have to be
 * watched anew afterwards. The end covers settings that arrive late from the worker and the cost
 * of reading a very large reply.
 */
#include "model_test.hpp"

#include "models/notifier.hpp"
#include "models/offline_recorder.hpp"
#include "models/record_files.hpp"
#include "platform/services/reminders.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace morvane::testing {

namespace {

using Spawners = ModelTest;

TEST_F(Spawners, ThePigeonsRarerGiftsWaitForProgress) {
    using enum BonusType;
    // The second draw picks the kind of gift. Up to stage 34 even 100 gives a KillerTech, while at
    // stage 35 a 99 gives MpRecover, or a Crystal when MP gifts are off. One tensei opens the
    // Crystal on stage 1 too.
    const struct {
        int stageId;
        int tenseiCount;
        bool isMpBonusEnabled;
        std::deque<int> draws;
        BonusType type;
        bool withAd;
    } cases[] = {
        {34, 0, true, {50, 50, 1}, Light, false},    {35, 0, true, {50, 50, 2}, Light, true},
        {35, 0, true, {50, 50, 3}, Light, false},    {1, 1, true, {50, 50, 1}, Light, false},
        {34, 0, true, {50, 100}, KillerTech, false}, {35, 0, true, {50, 90}, KillerTech, false},
        {1, 1, true, {50, 98}, Crystal, true},       {35, 0, false, {50, 99}, Crystal, true},
        {35, 0, true, {50, 99}, MpRecover, true},
    };
    const auto& sent = watch<BonusCreatorCreateBonus>(fighter->bonusCreator);
    fighter->bonusCreator.startCreation(1000);
    for (const auto& row : cases) {
        jumpToStage(row.stageId);
        fighter->tenseiCount = row.tenseiCount;
        fighter->bonusCreator.isMpBonusEnabled = row.isMpBonusEnabled;
        dice.draws = row.draws;
        clock.advance(1000);
        // The row is taken by reference, so its distance from the start of the array is its index.
        // Exactly one gift must have come for each row so far.
        ASSERT_EQ(sent.size(), &row - cases + 1);
        Bonus& bonus = *sent.back().bonus;
        EXPECT_EQ(std::pair(bonus.type, bonus.withAd), std::pair(row.type, row.withAd)) << sent.size();
        if (bonus.type == Light) {
            // The amount is rounded up: 100 times the stage's base lights with a video, 3 times
            // without.
            EXPECT_EQ(bonus.params.amount, std::ceil(stage().baseLights * (row.withAd ? 100 : 3)));
        }
        // A used gift makes room for the next. Left unused, the first two would block the rows
        // after them.
        bonus.isUsed = true;
    }
}

TEST_F(Spawners, AtMostTwoPigeonsFlyAndEachLeavesAfterAMinute) {
    // At a rate of 1 a pigeon comes whenever there is room, so ten seconds would bring ten if two
    // were not the limit.
    fighter->bonusCreator.appearRate = 1;
    const auto& sent = watch<BonusCreatorCreateBonus>(fighter->bonusCreator);
    fighter->bonusCreator.startCreation(1000);
    clock.advance(10'000);
    fighter->bonusCreator.stopCreation();
    ASSERT_THAT(sent, SizeIs(2));
    fighter->openBonus(*sent[1].bonus);
    EXPECT_EQ(tech(KillerTechId::Moukou).phase, KillerTechPhase::Used);
    EXPECT_EQ(std::pair(fighter->bonusCount, fighter->watchedAdCount), std::pair(1.0, 0.0));
    clock.advance(60'000);
    EXPECT_TRUE(sent[0].bonus->isDisappeared);
    // Opening a pigeon takes it out of the count to its disappearance, so only the one left alone
    // is marked.
    EXPECT_FALSE(sent[1].bonus->isDisappeared);
}

TEST_F(Spawners, ThePhoenixBringsItsOrbsInTurnAndRepeatsADeclinedOne) {
    const auto& sent = watch<PhoenixBonusCreatorCreateBonus>(fighter->phoenixBonusCreator);
    fighter->phoenixBonusCreator.startCreation(1000);
    clock.advance(5000);
    EXPECT_THAT(sent, IsEmpty());

    jumpToStage(35);
    clock.advance(1000);
    // The first orb is marked as used without its content being taken, which is how an offer is
    // declined. The first orb therefore comes again as the start of the list below.
    sent.back().bonus->isUsed = true;
    std::vector<int> orbs;
    for (int turn = 0; turn < 6; ++turn) {
        clock.advance(1000);
        Bonus& bonus = *sent.back().bonus;
        orbs.push_back(bonus.params.houjuNumber);
        fighter->openBonus(bonus);
        // Opening shows the offer but does not use it up. That happens when the content is
        // obtained.
        EXPECT_FALSE(bonus.isUsed);
        fighter->obtainBonusContent(bonus);
    }
    fighter->settle();
    EXPECT_THAT(orbs, ElementsAre(1, 2, 3, 4, 5, 1));
    // The five orbs pay 5, 50, 100, 200 and 300 times the Zako lights, and the sixth turn starts
    // over with 5, which makes 660 in all.
    EXPECT_EQ(fighter->lights, stage().zakoLights * (5 + 50 + 100 + 200 + 300 + 5));
    EXPECT_EQ(fighter->findItemById(ItemId::MulDamage).itemNum, 2);
    EXPECT_EQ(fighter->findItemById(ItemId::MpRecover).itemNum, 1);
    EXPECT_EQ(fighter->watchedAdCount, 6);
}

// The fixture is itself the reminder service handed to the Notifier. It keeps the delay of each
// reminder asked for, in order.
class TimeAway : public ModelTest, public Reminders {
protected:
    void schedule(const std::string&, std::int64_t seconds) override { delays.push_back(seconds); }
    void cancelAll() override { delays.clear(); }

    std::vector<std::int64_t> delays;
};

TEST_F(TimeAway, BecomesKillsAndLightsForAtMostADay) {
    const auto& earned = watch<OfflineBonusGetLights>(fighter->offlineBonus);
    const auto stayAway = [&](std::int64_t seconds) {
        fighter->offlineBonus.getLights(seconds, fighter->adsSetting);
    };
    stayAway(1000);
    firstBusho().level = 1; // three a second, so nine seconds for a foot soldier
    // The foot soldier has 25 hit points, and three a second need nine seconds. Eight seconds earn
    // nothing, and neither does a negative time, as after a clock set back.
    stayAway(8);
    stayAway(-1000);
    EXPECT_THAT(earned, IsEmpty());
    EXPECT_EQ(stage().encounteredEnemies, 1);

    fighter->offlineLightMagnification = 1.5;
    fighter->adsSetting.offlineRewardedVideoRate = 1;
    stayAway(100);
    // 100 seconds at nine seconds a kill are 11 whole kills, each worth 1 light x 1.5.
    EXPECT_EQ(earned.at(0).bonus->params.amount, 11 * 1.5);
    EXPECT_FALSE(earned.at(0).bonus->withAd);
    EXPECT_TRUE(stage().canRetryBoss());

    stayAway(1'000'000);
    fighter->obtainBonusContent(*earned.at(1).bonus);
    fighter->settle();
    // The time is cut to a day: 86,400 seconds at nine a kill make 9600 kills. The content
    // obtained is three times their lights.
    EXPECT_EQ(fighter->lights, 9600 * 1.5 * 3);
}

TEST_F(TimeAway, IsRememberedOverARestart) {
    OfflineRecorder(*modelHelper).record(1000);
    launch();
    OfflineRecorder recorder(*modelHelper);
    EXPECT_EQ(recorder.getOfflineDuration(1600), 600);
    // A clock that now stands before the recorded moment gives no time away, rather than a
    // negative one.
    EXPECT_EQ(recorder.getOfflineDuration(400), 0);
    recorder.hold(600);
    // Holding a time also clears the recorded moment, or the same absence would be paid for twice.
    EXPECT_EQ(OfflineRecorder(*modelHelper).getOfflineDuration(1600), 0);
}

TEST_F(TimeAway, ThatWaitsForTheOfferIsRememberedOverARestartAndTakenOnce) {
    OfflineRecorder(*modelHelper).hold(600);
    OfflineRecorder recorder(*modelHelper);
    recorder.record(2000);
    recorder.hold(300);
    // Held times add up, 600 and 300, and recording a new moment in between does not lose the
    // first.
    EXPECT_EQ(OfflineRecorder(*modelHelper).takeHeld(), 900);
    EXPECT_EQ(OfflineRecorder(*modelHelper).takeHeld(), std::nullopt);

    recorder.hold(OfflineBonus::LongestTimeAway);
    recorder.hold(OfflineBonus::LongestTimeAway);
    // The sum is capped too, so absences whose offers were never taken cannot pile up beyond the
    // longest one.
    EXPECT_EQ(OfflineRecorder(*modelHelper).takeHeld(), OfflineBonus::LongestTimeAway);
}

TEST_F(TimeAway, RemindersComeBetweenThreeHoursAndADay) {
    Notifier notifier(*this);
    const auto goAway = [&] {
        notifier.cancelAll();
        // The reminders are asked for twice, yet each delay is expected once. The service above
        // would store duplicates, so the Notifier has to hold them back.
        for (int twice = 0; twice < 2; ++twice) {
            notifier.scheduleMpRecover(*fighter);
            notifier.scheduleOfflineBonus(fighter->offlineBonus);
        }
        return delays;
    };
    EXPECT_THAT(goAway(), IsEmpty());
    fighter->mp -= 1;
    firstBusho().level = 1;
    // One missing MP is recovered long before three hours have passed, so the delay is raised to
    // that minimum.
    EXPECT_THAT(goAway(), ElementsAre(10'800, 10'800));
    fighter->mpMax = fighter->mp + 200;
    jumpToStage(25);
    // 200 missing MP at a minute each give 12,000 seconds. At stage 40 the offline reminder is
    // left out altogether.
    EXPECT_THAT(goAway(), ElementsAre(12'000, 86'400));
    jumpToStage(40);
    EXPECT_THAT(goAway(), ElementsAre(12'000));
}

class Login : public ModelTest {
protected:
    // The day of the cycle that a launch at this moment collects, or 0.
    int collectAt(const LocalTime& time) {
        // The difference may be negative, which is how a test sets the date back.
        wallClock.skip(toUnixTime(time) - wallClock.now());
        saveAndLaunch();
        const auto& grants = watch<FighterGetLoginBonus>(*fighter);
        // Asking twice in one launch may grant at most once.
        fighter->getLoginBonus();
        fighter->getLoginBonus();
        EXPECT_LE(grants.size(), 1);
        fighter->settle();
        return grants.empty() ? 0 : grants[0].loginBonusCollectNum;
    }
};

TEST_F(Login, CyclesThroughEightDaysAndRestartsAfterAGap) {
    for (int day = 1; day <= 8; ++day)
        EXPECT_EQ(collectAt({2024, 5, day, day % 2 * 23}), day);
    EXPECT_EQ(fighter->lights, 200);
    EXPECT_EQ(fighter->crystals, 20);
    int itemsPaid = 0;
    for (const Item& item : fighter->items)
        itemsPaid += item.itemNum;
    EXPECT_EQ(itemsPaid, 3);
    EXPECT_THAT(fighter->ownedEquipments, SizeIs(2));

    EXPECT_EQ(collectAt({2024, 5, 9}), 1);
    EXPECT_EQ(collectAt({2024, 5, 9, 23}), 0);
    // A date before the last reward gives nothing, but does not break the streak either: the 10th
    // still follows the 9th.
    EXPECT_EQ(collectAt({2024, 5, 3}), 0);
    EXPECT_EQ(collectAt({2024, 5, 10}), 2);
    EXPECT_EQ(collectAt({2024, 5, 12}), 1);
}

TEST_F(Login, ADayOfTwentyFiveHoursKeepsTheStreak) {
    const char* zone = std::getenv("TZ");
    // The value is copied into a string, because setenv() may invalidate the pointer that getenv()
    // returned.
    const std::optional<std::string> previous = zone ? std::optional<std::string>(zone) : std::nullopt;
    // In this zone summer time ends on the first Sunday of November, here the 3rd, which makes
    // that day 25 hours long.
    setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
    tzset();
    EXPECT_EQ(toUnixTime({2024, 11, 4}) - toUnixTime({2024, 11, 3}), 25 * 3600);
    EXPECT_EQ(collectAt({2024, 11, 3, 12}), 1);
    EXPECT_EQ(collectAt({2024, 11, 4, 12}), 2);
    // The zone belongs to the whole process, so it is put back for the tests that follow. The
    // checks above do not return on failure, so this is reached.
    previous ? setenv("TZ", previous->c_str(), 1) : unsetenv("TZ");
    tzset();
}

using VideoPacing = ModelTest;

TEST_F(VideoPacing, TheTimeLeftIsRealSecondsUntilTheCheckPasses) {
    AdsSetting& pacing = fighter->adsSetting;
    EXPECT_EQ(toDateTimeNumber(wallClock.now()), 20240510190400);
    EXPECT_EQ(pacing.getWatchAbleTimeLightVideo(0), 0);
    const struct {
        LocalTime watched;
        double interval;
        // The interval is compared with the difference of two numbers made of date digits. From
        // 19:04:00, more than 100 is reached at 19:05:01, after 61 seconds. From 19:04:50, the
        // step to 19:05:00 already adds 50, so 30 is passed after 10 seconds.
        int secondsLeft;
    } cases[] = {{{2024, 5, 10, 19, 4, 0}, 100, 61},
                 {{2024, 5, 10, 19, 4, 50}, 30, 10},
                 {{2024, 12, 31, 23, 59, 30}, 100, 30}};
    for (const auto& [watched, interval, secondsLeft] : cases) {
        wallClock.skip(toUnixTime(watched) - wallClock.now());
        const DateTimeNumber last = toDateTimeNumber(wallClock.now());
        pacing.lightRewardedVideoInterval = interval;
        EXPECT_EQ(pacing.getWatchAbleTimeLightVideo(last), secondsLeft);
        wallClock.skip(secondsLeft - 1);
        EXPECT_FALSE(pacing.checkWatchAbleLightVideo(last));
        wallClock.skip(1);
        EXPECT_TRUE(pacing.checkWatchAbleLightVideo(last));
    }
}

TEST_F(VideoPacing, OnlySoundValuesOfTheServerAreTakenAndSaved) {
    fighter->adsSetting.update(
        decodeJson(R"({"interstitialIsVisible": true, "lightRewardedVideoInterval": "soon",
                                              "mpRecoverRewardedVideoInterval": 500, "offlineRewardedVideoRate": null})"));
    // Each member is judged alone. The phoenix's 0 is refused and its old value stays, the unknown
    // crane is kept and saved, and the note is dropped because it is not an object.
    fighter->bonusSetting.update(
        decodeJson(R"({"pegion": {"appearInterval": 5000}, "phoenix": {"appearInterval": 0},
                                                "crane": {"appearInterval": 1}, "note": 1})"));
    fighter->bonusSetting.update(decodeJson(R"({"pegion": 7})"));
    saveAndLaunch();
    EXPECT_TRUE(fighter->adsSetting.interstitialIsVisible);
    EXPECT_EQ(fighter->adsSetting.lightRewardedVideoInterval, 100);
    EXPECT_EQ(fighter->adsSetting.mpRecoverRewardedVideoInterval, 500);
    EXPECT_EQ(fighter->adsSetting.offlineRewardedVideoRate, 0.5);
    EXPECT_EQ(loadsave->loadTable("bonus.json"), decodeJson(R"({"pegion": {"appearInterval": 5000},
                  "phoenix": {"appearInterval": 300000}, "crane": {"appearInterval": 1}})"));
}

// The ad configuration's spawners are read on the worker. Until they land, the fighter and its saves have the
// setting that was; once they land, every table is kept and saved. A fighter that goes first is not reached.
TEST_F(VideoPacing, ALateConfigurationsSpawnersLandLaterAndAllAreSaved) {
    // The reply's own phoenix is not sound, and is not taken.
    Json spawners = {{"pegion", {{"appearInterval", 5000}}}, {"phoenix", {{"appearInterval", 0}}}};
    for (int i = 0; i < 2000; ++i)
        spawners[fmt::format("spawner{:04}", i)] = {{"appearInterval", i + 1}};
    const auto configuration =
        std::make_shared<const Json>(Json{{"bonusData", spawners}, {"light_interval", 60}});
    jumpToStage(Fighter::TENSEI_STAGE);

    fighter->tune(configuration);
    // Plain values apply at once, while the spawners wait for the poll below. A save made in
    // between must not contain them yet.
    EXPECT_EQ(fighter->lightInterval, 60);
    EXPECT_EQ(fighter->bonusSetting.pegion.appearInterval, 30'000);
    fighter->save();
    loadsave->flush();
    EXPECT_FALSE(loadsave->loadTable("bonus.json").contains("spawner0000"));

    worker.poll();
    EXPECT_EQ(fighter->bonusSetting.pegion.appearInterval, 5000);
    // Kept as they came, not copied.
    EXPECT_EQ(fighter->bonusSetting.unknown.get(), &configuration->at("bonusData"));
    saveAndLaunch();
    spawners["phoenix"] = {{"appearInterval", 300'000}};
    EXPECT_EQ(loadsave->loadTable("bonus.json"), spawners);
    // Read back from the save, the unknown part holds just the 2000 spawners, as pegion and
    // phoenix go to their own fields.
    EXPECT_EQ(fighter->bonusSetting.unknown->size(), 2000);

    fighter->tune(configuration);
    // The fighter that asked for the tuning is gone before the result is polled, so landing it
    // must not touch that fighter. The new one has its 5000 from the save.
    launch();
    worker.poll();
    EXPECT_EQ(fighter->bonusSetting.pegion.appearInterval, 5000);
}

// A record that counts how often it is written out.
struct CountedRecord {
    // The count is static, so encodings of copies of the record are counted along with its own.
    static int& encodes() {
        static int count = 0;
        return count;
    }

    Milliseconds period = 1000;
    UnknownFields unknown;

    void describe(RecordFields& fields) {
        encodes() += fields.isReading() ? 0 : 1;
        fields.optional("period", period, {.least = 1});
        fields.keepUnknown(unknown);
    }
};

// A reply of thousands of members is read in one pass, not once for each of them.
TEST(ServerValues, ManyMembersCostTheRecordOneEncoding) {
    constexpr int Members = 2000;
    Json reply = Json::object();
    for (int i = 0; i < Members; ++i)
        reply["spawner" + std::to_string(i)] = {{"appearInterval", i}};
    // This is below the least value of 1, so the period must stay at 1000 while the other members
    // are still taken.
    reply["period"] = 0;
    ReplacingMembers members;
    for (const auto& [key, value] : reply.items())
        members.emplace_back(key, &value);

    CountedRecord record;
    CountedRecord::encodes() = 0;
    replaceFieldsIfSound(record, members);
    EXPECT_EQ(CountedRecord::encodes(), 1);
    EXPECT_EQ(record.period, 1000);
    ASSERT_TRUE(record.unknown);
    EXPECT_EQ(record.unknown->size(), Members);
    EXPECT_EQ(record.unknown->at("spawner7"), reply["spawner7"]);
}

} // namespace

} // namespace morvane::testing
