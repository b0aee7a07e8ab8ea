/*
 * Plays the game's video offers from tap to payment and checks the lights, counters, volume and
 * popups left behind when a video is watched, abandoned, failed or interrupted. Each test calls
 * launch() before it touches an offer, because the helpers reach the navigator and the fighter
 * through the running game. Calling launch() again restarts the game, which shows whether a
 * payment lasts and is not repeated.
 */
#include "game/tab_test.hpp"
#include "libraries/ads/ads.hpp"
#include "online/server.hpp"
#include "views/context.hpp"
#include "views/navigator.hpp"

namespace morvane::testing {
namespace {

using ::testing::HasSubstr;

constexpr Milliseconds VideoTime = 5100;
constexpr Milliseconds FlightTime = 6000;
constexpr double Earnings = 1200;
constexpr const char* Watch = "動画視聴";
constexpr const char* WatchForOrb = "動画を見て宝珠を獲得";

class OfferTest : public TabTest {
protected:
    void launch() {
        playtest ? restart() : start();
        wait(200);
    }

    const Context& context() { return app().context(); }
    float volume() { return context().audio.masterVolume(); }
    std::string alertTitle() { return app().alerts().current() ? app().alerts().current()->title : ""; }

    void offer(const std::shared_ptr<Bonus>& bonus) {
        if (bonus->params.houjuNumber > 0)
            context().navigator.showHouju(bonus);
        else
            context().navigator.showBonus(bonus, Modality::Modal);
        wait(200);
    }
    void offerEarnings() {
        fighter().offlineBonus.dispatchEvent(OfflineBonusGetLights{Bonus::createOffline(Earnings, true)});
        tap(45, 200);
        wait(200);
    }
    // A failed assertion leaves only this helper: the closing press is skipped, but the calling
    // test goes on with its next line. The wait is 5100 + 300 = 5400 ms, a little past the end of
    // the video.
    void watchAndDismiss(const std::string& button) {
        press(button);
        wait(VideoTime + 300);
        ASSERT_EQ(alertTitle(), "視聴完了");
        press("閉じる");
    }
    void abandonVideo() {
        wait(1000);
        tap(584, 64);
    }
};

TEST_F(OfferTest, AVideoButtonPaysOnceWhenItsAlertIsDismissed) {
    launch();
    press("光獲得");
    wait(200);
    tapWithTwoFingers({CENTER_X, CENTER_Y + 250});
    abandonVideo();
    press(Watch);
    EXPECT_FLOAT_EQ(volume(), 0.01F);
    // 11100 ms pass with the alert left open, so lights paid too early would have time to arrive.
    // The zero below shows that payment waits for the dismissal.
    wait(VideoTime + FlightTime);
    EXPECT_EQ(volume(), 1);
    EXPECT_EQ(overlay(), "");
    EXPECT_THAT(alert(), HasSubstr("個手に入れました！"));
    EXPECT_NE(fighter().lastLightRewardVideoTime, 0);
    EXPECT_EQ(fighter().lights, 0);

    press("閉じる");
    wait(FlightTime);
    EXPECT_EQ(alertTitle(), "");
    EXPECT_GT(fighter().lights, 0);
    EXPECT_EQ(fighter().watchedAdCount, 1);
}

TEST_F(OfferTest, ClosingAfterAnAbandonedVideoRestoresTheVolumeAndPaysNothing) {
    const struct {
        std::shared_ptr<Bonus> bonus;
        const char *watch, *close, *event;
    } offers[] = {{Bonus::createCrystal(5, true), Watch, "遠慮する", "pigeon"},
                  {Bonus::createPhoenixLight(9, 1), WatchForOrb, "閉じる", "houju"}};
    launch();
    for (const auto& [bonus, watch, close, event] : offers) {
        offer(bonus);
        press(watch);
        abandonVideo();
        // The result is dropped on purpose: taking what was reported so far leaves the report of
        // the closing press as the first entry read below.
        run("outbox");
        press(close);
        EXPECT_EQ(volume(), 1);
        EXPECT_TRUE(bonus->isUsed);
        const Json report = run("outbox")["analytics"].at(0);
        EXPECT_EQ(report["name"], event);
        EXPECT_EQ(report["params"]["status"], "skip");
    }
    launch();
    EXPECT_EQ(fighter().bonusCount, 0);
}

TEST_F(OfferTest, OfflineEarningsAreTripledByAVideoAndNeverLost) {
    const auto suspend = [&] {
        run("suspend");
        run("resume 1");
    };
    const struct {
        const char* way;
        double factor;
        Callback act;
    } cases[] = {
        {"declined", 1, [&] { press("遠慮する"); }},
        {"replaced", 1, [&] { context().navigator.showSetting(); }},
        {"left open", 1, [] {}},
        {"watched", 3, [&] { watchAndDismiss(Watch); }},
        {"watched after a suspension", 3, [&] { suspend(), watchAndDismiss(Watch); }},
        {"declined after a suspension", 1, [&] { suspend(), press("遠慮する"); }},
    };
    launch();
    for (const auto& [way, factor, act] : cases) {
        // The cases share one fighter, so each is measured against the values read just before it.
        // Lights should grow to 1200, 2400, 3600, 7200, 10800 and 12000 in turn. The launch()
        // after each act is also what ends the offer that was left open.
        const double lights = fighter().lights;
        const double videos = fighter().watchedAdCount;
        offerEarnings();
        act();
        launch();
        EXPECT_EQ(fighter().lights - lights, factor * Earnings) << way;
        EXPECT_EQ(fighter().watchedAdCount - videos, factor == 3) << way;
    }
}

TEST_F(OfferTest, AFailedVideoClosesTheOfferAndPaysOnlyPlainEarnings) {
    Server server;
    server.answer("ads/init.php", R"({"ads": []})");
    options.config.server = server.url();
    launch();
    offerEarnings();

    // In the moment that it is started, this network has no video yet.
    server.answer("ads/init.php",
                  R"({"ads": [{"type": "rewardedVideo", "service": "chartboost", "rate": 100}]})");
    const Handle started = context().ads.addEventListener<AdsInit>([&] { press(Watch); });
    context().ads.init();
    wait(FlightTime);
    EXPECT_EQ(alertTitle(), "視聴失敗");
    EXPECT_EQ(overlay(), "");
    EXPECT_EQ(volume(), 1);
    EXPECT_EQ(fighter().lights, Earnings);
    EXPECT_EQ(fighter().watchedAdCount, 0);
}

TEST_F(OfferTest, AWatchedVideoPaysOnceWhateverComesBeforeItsAlertIsDismissed) {
    const Callback interruptions[] = {
        [&] { launch(); },
        [&] {
            context().navigator.showSetting();
            wait(500);
            // The alert may or may not be open after the change of screen. Both are accepted, as
            // long as the ten lights arrive once.
            if (!alertTitle().empty())
                press("閉じる");
            wait(FlightTime);
        },
    };
    launch();
    double paid = 0;
    for (const Callback& interrupt : interruptions) {
        for (const bool isOrb : {false, true}) {
            offer(isOrb ? Bonus::createPhoenixLight(10, 1) : Bonus::createLight(10, true));
            press(isOrb ? WatchForOrb : Watch);
            wait(VideoTime);
            ASSERT_EQ(fighter().lights, paid);
            interrupt();
            // The check evaluates its arguments once, so paid grows by ten each time: 10, 20, 30
            // and 40 over two interruptions with two kinds of bonus.
            EXPECT_EQ(fighter().lights, paid += 10);
        }
    }
    launch();
    EXPECT_EQ(fighter().lights, paid);
    EXPECT_EQ(fighter().phoenixAdCount, 2);
}

TEST_F(OfferTest, AnOrbIsRevealedBeforeThePopupCanBeClosed) {
    inject("tutorial.json", {{"phoenix", false}});
    launch();
    offer(Bonus::createPhoenixLight(70, 3));
    press("閉じる");
    ASSERT_TRUE(fighter().tutorial.check(TutorialType::Phoenix)) << "the help comes first";

    watchAndDismiss(WatchForOrb);
    // Neither this press nor the next may take effect while the orb is being revealed: the popup
    // is still up after the wait, and the final count of 1 rules out a second paid video.
    press("閉じる");
    press(WatchForOrb);
    wait(FlightTime);
    EXPECT_EQ(overlay(), "scenes/popup_houju");
    EXPECT_EQ(alert(), "光 70 個獲得");
    press("閉じる");
    press("閉じる");
    EXPECT_EQ(overlay(), "");
    EXPECT_EQ(volume(), 1);
    EXPECT_EQ(fighter().lights, 70);
    EXPECT_EQ(fighter().phoenixAdCount, 1);
}

TEST_F(OfferTest, TheFifthOrbIsCelebratedAndBringsItems) {
    launch();
    // A reference, so that itemNum read at the end is the current count, while pots keeps the
    // number from before the offer.
    const Item& pot = fighter().findItemById(ItemId::MpRecover);
    const int pots = pot.itemNum;
    offer(Bonus::createPhoenix(500, 5, app().display().random()));
    watchAndDismiss(WatchForOrb);
    wait(7500);
    // This press comes too early to close the popup; the celebration has to appear within the next
    // 3000 ms.
    press("閉じる");
    EXPECT_EQ(overlay(), "scenes/popup_houju");
    EXPECT_EQ(alertTitle(), "");
    wait(3000);
    EXPECT_EQ(alertTitle(), "宝珠大成");
    EXPECT_THAT(alert(), HasSubstr(pot.name + " ×1\n獲得"));
    press("閉じる");
    press("閉じる");
    EXPECT_EQ(overlay(), "");
    EXPECT_EQ(fighter().lights, 500);
    EXPECT_EQ(pot.itemNum, pots + 1);
}

} // namespace
} // namespace morvane::testing
