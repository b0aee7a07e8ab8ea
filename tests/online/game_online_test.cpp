/*
 * Plays the whole game against a scripted local server and checks what it shows, saves and sends.
 * A test sets the options and the server's replies first, launches, lets the game run with wait(),
 * and then looks at the screen, the saved files or the forms that the server received. Several
 * tests launch more than once, because what a reply changes in the identity shows only in the
 * request of the next launch. The offline fixture is the base of the online one, which adds the
 * server and a registered user.
 */
#include "game/game_test.hpp"
#include "libraries/ads/ads.hpp"
#include "libraries/network/promotion.hpp"
#include "models/fighter.hpp"
#include "models/share.hpp"
#include "online/raw_server.hpp"
#include "online/server.hpp"
#include "platform/web/web_view.hpp"
#include "support/fresh_home.hpp"

namespace morvane::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::SizeIs;

// The tutorial is switched off in the constructor, before a test can call start(), so each test
// meets the game itself.
class OfflineGame : public GameTest {
protected:
    OfflineGame() { options.config.SkipTutorial = true; }

    const Context& context() { return app().context(); }
};

TEST_F(OfflineGame, VideosPlayAndThePromotionPageShows) {
    start();
    wait(100);
    int rewards = 0;
    // The second callback fails the test at once. After 1000 ms the video still counts four
    // seconds; the three shots then add 3 x 1650 = 4950 ms, which takes it past its end, and by
    // then the reward must have come exactly once.
    const Handle request = context().ads.show(
        RewardedVideo, [&] { ++rewards; }, [] { FAIL(); });
    wait(1000);
    EXPECT_TRUE(hasText("報酬まで あと4秒"));
    for (const char* name : {"trailer-1", "trailer-2", "trailer-3"}) {
        shot(name);
        wait(1650);
    }
    EXPECT_EQ(rewards, 1);

    app()
        .display()
        .top()
        .add<WebView>(context().web, Size{500, 600})
        .at(CENTER_X, CENTER_Y)
        .request(promotionUrl(context().config));
    wait(200);
    EXPECT_TRUE(hasText("Morvane"));
    shot("promotion");
}

class OnlineGame : public OfflineGame {
protected:
    // Members are built before this body runs, so the server already has its address here. The
    // state folder moves into the sandbox, so that a token kept there belongs to this test alone.
    OnlineGame() {
        ::setenv("XDG_STATE_HOME", (sandbox.root() / "state").c_str(), 1);
        options.config.server = server.url();
        // The uid is 2^53 + 1, the first whole number that a double cannot hold. Read as a double
        // it would turn into 9007199254740992, and the comparisons of the identity below would
        // fail.
        server.answer("user/register.php",
                      R"({"data": {"uid": 9007199254740993, "token": "first", "shareText": "come"}})");
    }

    // The first call starts the game and later ones restart it. After kill() there is no playtest
    // left, so the next call starts afresh over the same saved files.
    void launch() {
        playtest ? restart() : start();
        wait(500);
    }

    // Without the saves of an exit.
    void kill() { playtest.reset(); }

    // Minimised for a few seconds and back, as when the interstitial may show.
    void comeBack() {
        run("suspend");
        run("resume 5");
        wait(300);
    }

    // Tells the identity of the latest launch as uid/token. At least one request must have come,
    // since back() needs an element. The form is a copy, and a field that the client left out
    // reads as empty.
    std::string identitySent() {
        Server::Form form = server.received("user/init.php").back();
        return form["uid"] + "/" + form["token"];
    }

    // The messages of the alerts that are waiting, which are all dismissed.
    std::string takeAlerts() {
        std::string messages;
        // The message is copied before the key press, which dismisses the alert that the pointer
        // refers to. Messages are joined with nothing between them, so an expected text may run
        // across two alerts.
        while (const Alert* alert = app().alerts().current()) {
            messages += alert->message;
            app().input().press(Key::Enter);
        }
        return messages;
    }

    Server server;
};

TEST_F(OnlineGame, TheIdentityIsSavedOnArrivalAndOnlyReplacedByANewOne) {
    launch();
    EXPECT_EQ(context().share.text, "come");
    const Server::Form registration = server.received("/side/morvane/user/register.php").at(0);
    EXPECT_THAT(registration, SizeIs(5));
    EXPECT_EQ(registration.at("deviceId"), context().config.DeviceId);
    // The game ends without its exit saves, so a uid found in the file was written when the reply
    // arrived. The exact comparison also proves that the token is not in that file.
    kill();
    EXPECT_EQ(saved("user.json"), Json({{"FILE_NAME", "user.json"}, {"uid", 9007199254740993}}));

    // The first two replies hold no usable identity and must leave the old one in place. The third
    // does, but it arrives after its own launch has sent the request, so that launch still sends
    // the first identity and only the next one sends u2/second.
    for (const char* reply :
         {R"({"data": {"uid": null, "token": []}})", "[]", R"({"data": {"uid": "u2", "token": "second"}})"}) {
        server.answer("user/init.php", reply);
        launch();
        EXPECT_EQ(identitySent(), "9007199254740993/first");
    }
    launch();
    EXPECT_EQ(identitySent(), "u2/second");
    // Five launches made one registration: a saved identity is used again, never asked for anew.
    EXPECT_THAT(server.received("user/register.php"), SizeIs(1));
}

TEST_F(OnlineGame, APlayWritesNothingOutsideItsDataFolder) {
    // Must exist before the first launch, so that whatever the game writes to the home folder is
    // seen. The second launch proves that the identity was stored all the same, and quit() brings
    // in the saves of an exit.
    const FreshHome home;
    launch();
    launch();
    EXPECT_EQ(identitySent(), "9007199254740993/first");
    quit();
    EXPECT_THAT(home.written(), ::testing::IsEmpty());
}

TEST_F(OnlineGame, AnIdBeyondSixtyFourBitsGoesBackWithAllItsDigits) {
    launch();
    // The second number is 2^64, one more than an unsigned 64-bit integer can hold. The replies
    // carry both as bare JSON numbers, yet they must be saved as strings, because a numeric type
    // would lose digits.
    for (const std::string uid : {"123456789012345678901234567890", "18446744073709551616"}) {
        server.answer("user/init.php", R"({"data": {"uid": )" + uid + R"(, "token": "t"}})");
        // The first launch receives the new uid, the second sends it back.
        launch();
        launch();
        EXPECT_EQ(identitySent(), uid + "/t");
        EXPECT_EQ(saved("user.json")["uid"], uid);
    }
}

TEST_F(OnlineGame, AnOldFilesTokenMovesOutOfItAndIsNeverPrinted) {
    // A file with the token beside the uid. The first launch takes the token out, and the second
    // must find it in its new place to send 5/old-secret.
    inject("user.json", {{"uid", 5}, {"token", "old-secret"}});
    options.config.isDebug = true;
    ::testing::internal::CaptureStderr();
    launch();
    launch();
    EXPECT_THAT(::testing::internal::GetCapturedStderr(), ::testing::Not(HasSubstr("old-secret")));
    EXPECT_EQ(identitySent(), "5/old-secret");
    EXPECT_FALSE(saved("user.json").contains("token"));
}

TEST_F(OnlineGame, TheConfigurationTunesTheGameAndAResumeShowsTheInterstitial) {
    server.answer("/ad.html", "<body style='background: #fff; text-align: "
                              "center'><h2>新作登場</h2><ul><li>無料<li><a href=more>くわしく</a></ul>");
    // Usable and unusable values are mixed. The interval of 5000 is taken, while -1, 0 and the
    // word "all" are refused one by one, and each of those settings falls back to its default
    // without spoiling its neighbours.
    server.answer(
        "ads/init.php",
        encodeJson(
            {{"ads",
              Json::array(
                  {{{"type", "interstitial"}, {"service", "tindle"}, {"url", server.url("/ad.html")}}})},
             {"light_interval", -1},
             {"interstitialIsVisible", true},
             {"offlineRewardedVideoRate", "all"},
             {"bonusData", {{"pegion", {{"appearInterval", 5000}}}, {"phoenix", {{"appearInterval", 0}}}}}}));
    launch();
    const Fighter& fighter = context().fighter;
    EXPECT_EQ(fighter.lightInterval, 300);
    EXPECT_EQ(fighter.bonusSetting.pegion.appearInterval, 5000);
    EXPECT_EQ(fighter.bonusSetting.phoenix.appearInterval, BonusSetting().phoenix.appearInterval);
    EXPECT_EQ(fighter.adsSetting.offlineRewardedVideoRate, 0.5);
    // The launch alone shows no interstitial; it takes the suspend and resume of comeBack().
    EXPECT_FALSE(hasText("新作登場"));

    comeBack();
    EXPECT_TRUE(hasText("新作登場"));
    shot("interstitial");
    tap(CENTER_X, 920);
    wait(300);
    EXPECT_FALSE(hasText("新作登場"));
}

TEST_F(OnlineGame, AServerPopupThatRemovesItselfLetsTheInterstitialBack) {
    server.answer("/ad.html", "<body style='background: #fff; text-align: center'><h2>新作登場</h2></body>");
    server.answer("/popup",
                  R"([{"type": "rect", "width": 640, "height": 1136, "r": 0, "g": 0, "b": 0, "alpha": 200,
        "releaseAction": [{"action": "closeAll"}]},
        {"type": "text", "x": 40, "y": 500, "str": "お知らせ", "size": 48, "r": 1, "g": 1, "b": 1}])");
    server.answer("ads/init.php", encodeJson({{"ads", Json::array({{{"type", "interstitial"},
                                                                    {"service", "tindle"},
                                                                    {"url", server.url("/ad.html")}}})},
                                              {"interstitialIsVisible", true},
                                              {"remote_popup", server.url("/popup")}}));
    launch();
    ASSERT_TRUE(hasText("お知らせ"));
    shot("notice");
    // The tap lands on the full-screen rectangle, well away from the text at y 500, and its
    // closeAll action removes the popup. The interstitial can then show on the next resume.
    tap(CENTER_X, 200);
    wait(100);
    EXPECT_FALSE(hasText("お知らせ"));

    comeBack();
    EXPECT_TRUE(hasText("新作登場"));
    shot("interstitial-after-notice");
}

TEST_F(OnlineGame, EachAnswerToABonusCodeHasItsAlertAndOnlySuccessPays) {
    server.answer("user/init.php", R"({"data": {}})");
    options.config.keys.testCode = "Test1234";
    // Each case holds the address that opens the game, the server's reply and the expected alert.
    // The first address has no fcode and sends nothing. A result of true is not the string
    // "success", so it counts as an unknown error.
    const std::array<std::string, 3> cases[] = {
        {"morvane://other", "", "特典コードが正しくないようです。"},
        {"morvane://?fcode", "<html>", "通信エラーが発生しました。"},
        {"morvane://?fcode=a", R"({"reason": "already published"})", "既に習得済みです。"},
        {"morvane://?fcode=Test1234", R"({"reason": "invalid code"})",
         "予約特典の組み込み成功不正なコードです。"},
        {"morvane://?fcode=a", R"({"result": true})", "エラーコード：Unknown Error"},
        {"morvane://?fcode=Ab1-c", R"({"result": "success"})", "予約特典のアイテムを取得しました。"},
    };
    std::optional<double> before;
    for (const auto& [url, reply, message] : cases) {
        options.url = url;
        server.answer("incentive/scheme.php", reply);
        launch();
        // Keeps the balance of the first launch only. All six cases together may therefore add no
        // more than the 1000 crystals of the last one.
        before = before.value_or(context().fighter.crystals);
        EXPECT_THAT(takeAlerts(), HasSubstr(message));
        EXPECT_FALSE(hasText("読み込み中..."));
    }
    kill();
    EXPECT_EQ(saved("fighter.json")["crystals"], *before + 1000);
    const auto forms = server.received("/side/morvane/incentive/scheme.php");
    // Six launches give five forms, as the first address is refused before any request. An fcode
    // without a value is left out of its form, and "Ab1-c" is cut at the hyphen to "Ab1".
    ASSERT_THAT(forms, SizeIs(5));
    EXPECT_FALSE(forms[0].contains("fcode"));
    EXPECT_EQ(forms[4], (Server::Form{{"uid", "9007199254740993"}, {"token", "first"}, {"fcode", "Ab1"}}));
}

TEST_F(OnlineGame, ABonusCodeRedirectedToAnotherOriginPaysNothing) {
    RawServer home;
    RawServer elsewhere;
    options.config.server = home.url();
    options.url = "morvane://x?fcode=ABC";
    home.answer("user/register.php",
                rawReply("HTTP/1.1 200 OK", R"({"data": {"uid": 7, "token": "secret"}})"));
    // The doubled space in the status line is deliberate: libcurl still reads a 307, which would
    // send the form, token included, to the other server.
    home.answer("incentive/scheme.php",
                rawReply("HTTP/1.1  307 X\r\nLocation: " + elsewhere.url("/steal"), ""));
    elsewhere.answer("/steal", rawReply("HTTP/1.1 200 OK", R"({"result": "success"})"));
    launch();
    EXPECT_EQ(takeAlerts(), "通信エラーが発生しました。再度お試しください。");
    EXPECT_EQ(context().fighter.crystals, 0);
    // Shows that the request did go out, so the empty list of the other server means a refused
    // redirect and not a code that was never sent.
    EXPECT_THAT(home.received(), ::testing::Contains(::testing::Field(&RawServer::Received::path,
                                                                      HasSubstr("incentive/scheme.php"))));
    EXPECT_THAT(elsewhere.received(), ::testing::IsEmpty());
}

TEST_F(OnlineGame, OnTheBattleScreenACodesCrystalsAreCreditedOnce) {
    // This save makes the game open on the battle screen, which the scene check below confirms.
    // The first run has no code and gives the balance to compare with.
    inject("fighter.json", {{"ocho", "shoku"}});
    server.answer("user/init.php", R"({"data": {}})");
    server.answer("incentive/scheme.php", R"({"result": "success"})");
    launch();
    wait(8000);
    quit();
    const double before = saved("fighter.json")["crystals"];

    options.url = "morvane://?fcode=a";
    launch();
    ASSERT_EQ(scene(), "scenes/game");
    // Leaves time for a second credit to show. The balance is checked in memory and again after
    // the exit, so that neither the battle nor its save adds the 1000 twice.
    wait(8000);
    EXPECT_EQ(context().fighter.crystals, before + 1000);
    quit();
    EXPECT_EQ(saved("fighter.json")["crystals"], before + 1000);
}

TEST_F(OnlineGame, TheUserReplyCanOpenAPopup) {
    // The reply holds no user data at all, yet its popup must open.
    server.answer("user/register.php",
                  encodeJson({{"data", Json::object()}, {"remote_popup", server.url("/popup")}}));
    server.answer("/news.png",
                  files.read(ImagesDir + "select_ocho/up_part_go.png", Folder::Resource).value());
    server.answer("/popup", R"([
        {"type": "rect", "width": 640, "height": 1136, "r": 0, "g": 0, "b": 0, "alpha": 200, "releaseAction": "close"},
        {"type": "rect", "x": 20, "y": 340, "width": 600, "height": 420, "r": 250, "g": 241, "b": 220},
        {"type": "text", "x": 40, "y": 630, "str": "呉の祭典、開催中", "size": 48, "r": 0.6},
        {"type": "image", "x": 40, "y": 360, "normalImage": ")" +
                                server.url("/news.png") + "\"}]");
    launch();
    shot("remote-popup");
    // A press on the text leaves the popup open. The tap at 20, 20 misses the panel and reaches
    // the full-screen rectangle behind it, whose release closes the popup.
    press("呉の祭典、開催中");
    EXPECT_TRUE(hasText("呉の祭典、開催中"));
    tap(20, 20);
    EXPECT_FALSE(hasText("呉の祭典、開催中"));
}

// A drawing of 16,000 pixels square whose first bytes pass for a small JPEG is decoded as a JPEG, which it is
// not, and never as the drawing that it is. Damaged as a JPEG, it refuses its popup whole.
TEST_F(OnlineGame, APopupsPictureIsDecodedOnlyAsWhatItsHeaderSays) {
    server.answer("user/register.php",
                  encodeJson({{"data", Json::object()}, {"remote_popup", server.url("/popup")}}));
    server.answer("/drawing.jpg",
                  "\xFF\xD8\xFF\xC0\x01\x01\x08\x01\x01\x01\x01<svg width='16000' height='16000'>"
                  "<rect width='16000' height='16000' fill='red'/></svg>");
    server.answer("/popup", R"([{"type": "text", "x": 40, "y": 630, "str": "開催中"},
        {"type": "image", "normalImage": ")" +
                                server.url("/drawing.jpg") + "\"}]");
    ::testing::internal::CaptureStderr();
    launch();
    EXPECT_THAT(::testing::internal::GetCapturedStderr(),
                ::testing::HasSubstr("/popup: refused (its picture drawing.jpg proved damaged"));
    EXPECT_FALSE(hasText("開催中"));
    // Drawn at four bytes a pixel, 16,000 x 16,000 would take 1,024,000,000 bytes, far above this
    // bound of 268,435,456.
    EXPECT_LT(playtest->desktop().graphics.decoderTally().pictureBytes, std::size_t{256} << 20U);
}

TEST_F(OnlineGame, HostileRepliesChangeNothing) {
    launch();
    quit();
    // Taken after one ordinary run, these are the values that each bad reply must leave as they
    // are.
    const Json user = saved("user.json");
    const Json tuning = {saved("ads.json"), saved("bonus.json")};
    const std::string popup = R"(, "remote_popup": ")" + server.url("/popup") + "\"}";
    server.answer(
        "/popup",
        R"([{"type": "text", "str": "x", "size": 1e300, "x": -1e300, "r": "red", "family": "../../a"},
        {"type": "rect", "width": 1e300, "height": -1, "releaseAction": {"a": 1}}, {"type": "web", "url": 5, "width": 0},
        {"type": "image", "normalImage": "local://res/json/talks.json"}, {"type": "url", "url": [], "params": "x"}, {"type": "action", "params": 1}])");
    // Besides wrong types, the list tries the parser's limits: 100,000 open brackets would exhaust
    // a parser that recurses without a bound, and 5 MiB of blanks come before an object that is
    // itself valid.
    const std::string replies[] = {
        "",
        "null",
        "7",
        "<html>",
        "\xFF\xFE{",
        std::string(100'000, '['),
        std::string(5 << 20, ' ') + "{}",
        R"({"ads": {"a": 1}, "data": [], "id": {}, "remote_popup": 5, "interstitialIsVisible": true})",
        R"({"ads": [null, 1, [], {"type": 1}, {"type": "rewardedVideo", "service": "nend", "rate": "x", "url": {}}],
            "data": {"uid": true, "token": "a\u0000b", "shareText": 1}, "id": 1, "tags": 5, "light_interval": "x",
            "bonusData": {"pegion": {"appearInterval": -1}, "phoenix": 3}, "interstitialIsVisible": "yes")" +
            popup,
    };
    for (const std::string& reply : replies) {
        server.answer("/init.php", reply);
        launch();
        shot("hostile");
        // Sent before this round's reply arrives, so it shows what the reply of the round before
        // left behind. The saves compared after quit() show the effect of this one.
        EXPECT_EQ(identitySent(), "9007199254740993/first");
        quit();
        EXPECT_EQ(saved("user.json"), user);
        EXPECT_EQ(Json({saved("ads.json"), saved("bonus.json")}), tuning) << reply.substr(0, 40);
    }
}

} // namespace
} // namespace morvane::testing
