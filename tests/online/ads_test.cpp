/*
 * Drives Ads with a local server, a clock moved by hand and puppet ad networks whose events the
 * tests emit. The server's answer to ads/init.php says which network serves which placement, so a
 * test configures first and shows afterwards, except where the waiting itself is tested. The video
 * tests ask for a rewarded video, emit what a network would report and read the outcome from a
 * string of letters. The page tests let the server supply small HTML pages, press their links by
 * their visible text, and look at what is on the screen and what reached the browser.
 */
#include "libraries/ads/stand_in_sdks.hpp"
#include "online/online_test.hpp"
#include "platform/core/digest.hpp"

#include <fstream>

namespace morvane::testing {
namespace {

// The extra fields are merged last, so they would also replace the type or the service.
Json entry(const std::string& placement, const std::string& service, const Json& more = Json::object()) {
    Json record{{"type", placement}, {"service", service}};
    record.update(more);
    return record;
}

// Requests append their outcome to results, "S" for a reward and "F" for a failure. Comparing the
// string checks the number and order of the answers at once, and "" means that neither callback
// has run.
class VideoTest : public OnlineTest {
protected:
    // The caller has to hold on to the handle: a request whose handle is cancelled or gone is no
    // longer answered.
    Handle watch(Ads& through) {
        return through.show(
            RewardedVideo, [this] { results += "S"; }, [this] { results += "F"; });
    }
    Handle watch() { return watch(ads); }
    // The answer must be in place before init() asks for it, and settle() lets it arrive, so the
    // network is chosen by the time this returns.
    void connect(Ads& fresh, const std::string& service) {
        server.answer("ads/init.php", encodeJson({{"ads", Json::array({entry(RewardedVideo, service)})}}));
        fresh.init();
        settle();
    }
    void serveBy(const std::string& service) { connect(ads, service); }
    bool dismissAlert() {
        // Looked up before Enter is pressed, because the key closes the alert. The key is sent
        // even when no alert is up.
        const bool isUp = alerts.current() && alerts.current()->title == "視聴失敗";
        display.input().press(Key::Enter);
        return isUp;
    }

    std::string results;
};

TEST_F(VideoTest, TheConfigurationStartsTheNetworksThatItNames) {
    // The vungle entry below brings no app id, so this one from the settings has to be used. The
    // chartboost entry brings its own id and signature.
    config.keys.vungleAppIdAndroid = "from-settings";
    std::string order;
    server.answer(
        "ads/init.php",
        encodeJson({{"remote_popup", "x"},
                    {"ads",
                     {entry(RewardedVideo, "chartboost", {{"appID", "id"}, {"appSignature", "sig"}}),
                      entry("rewardedVideo2", "vungle"), entry("banner", "admob")}}}));
    const Handle popup = ads.addEventListener<RemotePopupNamed>([&] { order += "popup "; });
    const Handle wall = ads.addEventListener<HiddenWall>([&] { order += "wall "; });
    const Handle init =
        ads.addEventListener<AdsInit>([&](const AdsInit& event) { order += event.data ? "init" : "?"; });
    ads.init();
    settle();

    EXPECT_EQ(order, "popup wall init");
    // The form is compared whole, so a parameter added to the request has to be added here as
    // well.
    EXPECT_THAT(server.received("/side/morvane/ads/init.php"),
                ElementsAre(Server::Form{{"platform", "Android"},
                                         {"language", "ja"},
                                         {"height", "1920"},
                                         {"uid", "1"},
                                         {"ver", "1"},
                                         {"login_num", "1"}}));
    EXPECT_EQ(chartboost.options.value().appId + chartboost.options->appSignature, "idsig");
    EXPECT_EQ(vungle.options.value().appId, "from-settings");
    // The configuration does not name these two, so they must not be started.
    EXPECT_FALSE(applovin.options || unityads.options);
}

TEST(VideoChoice, FollowsTheRates) {
    struct Loaded : Random {
        // Ignores the range asked for, so that the test can hit the exact borders between the
        // shares.
        int between(int, int) override { return draw; }
        int draw = 0;
    } random;
    AdConfiguration configuration;
    configuration.read({entry(RewardedVideo, "A", {{"rate", 30}}), entry(RewardedVideo, "B"),
                        entry(RewardedVideo, "C", {{"rate", 50}})});
    // The rates are laid end to end in the order of the list: A takes the draws 1 to 30 and C the
    // next 50, 31 to 80. B has no rate and gets what is left, from 81 on.
    for (const auto& [draw, service] : {std::pair{1, "A"}, {30, "A"}, {31, "C"}, {80, "C"}, {81, "B"}}) {
        random.draw = draw;
        configuration.selectVideo(random);
        EXPECT_EQ(configuration.serviceOf(RewardedVideo), service) << draw;
    }
    // The draw is still 81 from the loop. It lies beyond A's 30 and no entry without a rate is
    // there to take the rest, so no service is chosen.
    configuration.video_list = {{"A", 30}};
    configuration.selectVideo(random);
    EXPECT_EQ(configuration.serviceOf(RewardedVideo), "");
}

TEST_F(VideoTest, ARequestWaitsABriefWhileForTheConfiguration) {
    const Handle request = watch();
    // The request comes before the configuration and is still alive after 350. The next test waits
    // 2000 and finds it dropped, so the limit lies between the two.
    clock.run(350);
    serveBy("unityads");
    EXPECT_THAT(unityads.shows, SizeIs(1));
}

TEST_F(VideoTest, ARequestThatWaitedTooLongIsDropped) {
    Handle request = watch();
    clock.run(2000);
    // Neither the request that waited nor this one made after the wait is shown when the
    // configuration comes at last, and no callback runs for either.
    request = watch();
    serveBy("unityads");
    EXPECT_THAT(unityads.shows, IsEmpty());
    EXPECT_EQ(results, "");
}

TEST_F(VideoTest, ARequestIsAnsweredAtMostOnceAndNeverAfterItsHandleIsGone) {
    serveBy("unityads");
    const Handle first = watch();
    Handle second = watch();
    // Two requests are held and three events arrive, yet one "S" is all that may come of them.
    for (const char* phase : {"completed", "completed", "failed"})
        unityads.events.emit({phase});
    EXPECT_EQ(results, "S");

    for (const char* phase : {"completed", "failed"}) {
        second = watch();
        // Withdrawn before the network reports, so neither a reward nor a failure may come
        // through, and no alert either.
        second.cancel();
        unityads.events.emit({phase});
    }
    EXPECT_EQ(results, "S");
    EXPECT_FALSE(dismissAlert());
}

TEST_F(VideoTest, FallbacksAreTriedInTurnAndStartOverAfterAReward) {
    configure({entry(RewardedVideo, "unityads"), entry("rewardedVideo2", "applovin"),
               entry("rewardedVideo3", "vungle")});
    // With no video at the first two networks, the one request moves on to vungle without any
    // failure being told.
    unityads.hasVideo = applovin.hasVideo = false;
    Handle request = watch();
    EXPECT_THAT(vungle.shows, ElementsAre("incentivized"));
    vungle.events.emit({.type = "adStart", .isError = true});
    EXPECT_EQ(results, "F");
    EXPECT_TRUE(dismissAlert());

    // A video is there now, but applovin was already passed over. The request fails at once,
    // before any event.
    applovin.hasVideo = true;
    request = watch();
    EXPECT_EQ(results, "FF") << "the used-up fallbacks are skipped";
    EXPECT_TRUE(dismissAlert());

    // No request is waiting, so this adds no letter to results, but the reward makes the fallbacks
    // usable again. The next request finds unityads still empty and goes on to applovin.
    unityads.events.emit({"completed"});
    request = watch();
    applovin.events.emit({"playbackEnded", "rewardedVideo"});
    EXPECT_EQ(results, "FFS");
    EXPECT_FALSE(dismissAlert());
}

TEST_F(VideoTest, ErrorsAndTheFifthFailureAreReported) {
    config.apiDebug = true;
    serveBy("unityads");
    unityads.events.emit({.phase = "loaded", .response = "no fill", .isError = true});
    settle();
    unityads.hasVideo = false;
    // Six attempts without a video may produce one report, at the fifth. Together with the "no
    // fill" error that makes the two expected below.
    for (int attempt = 0; attempt < 6; ++attempt)
        watch().cancel();
    settle();

    const auto reports = server.received("/side/vornel/error_reports.php");
    ASSERT_THAT(reports, SizeIs(2));
    EXPECT_EQ(reports[0].at("provider"), "unityads");
    EXPECT_EQ(decodeJson(reports[0].at("eventJson"))["response"], "no fill");
    // This report names "all" as its provider, not the network that was asked. The event is
    // compared as text, so the order of its keys counts too.
    EXPECT_EQ(reports[1],
              (Server::Form{{"appName", "morvane"},
                            {"version", "1"},
                            {"os", "Android"},
                            {"provider", "all"},
                            {"eventJson", R"({"message":"Ads were not loading","type":"not loading"})"}}));
}

TEST_F(VideoTest, EachNetworkHasItsOwnWordsForTheOutcome) {
    // The same word can mean different things. "failed" alone is a failure, but after chartboost's
    // "closed" or applovin's "displayed" it counts for nothing. A "completed" or "playbackEnded"
    // marked as an error pays nothing, and vungle pays for an "adView" only when it is marked as
    // completed.
    const struct {
        std::string service;
        PuppetSdk& sdk;
        std::vector<VideoSdk::Event> events;
        std::string expected;
    } cases[] = {
        {"chartboost", chartboost, {{"didDisplay"}, {"reward"}}, "S"},
        {"chartboost", chartboost, {{"failed"}}, "F"},
        {"chartboost", chartboost, {{"closed"}, {"failed"}}, ""},
        {"applovin", applovin, {{"playbackEnded", "interstitial"}}, "S"},
        {"applovin", applovin, {{"failed"}}, "F"},
        {"applovin", applovin, {{"displayed"}, {"failed"}, {"playbackEnded", "rewardedVideo", "", true}}, ""},
        {"unityads", unityads, {{"failed"}}, "F"},
        {"unityads", unityads, {{.phase = "completed", .isError = true}}, ""},
        {"vungle", vungle, {{.type = "adView", .isCompletedView = true}}, "S"},
        {"vungle", vungle, {{.type = "adStart"}, {.type = "adView"}, {.type = "adEnd"}}, ""},
    };
    for (const auto& [service, sdk, events, expected] : cases) {
        // A new Ads for each row, so that used-up fallbacks or a half-finished video do not carry
        // over. The puppets themselves are shared by the rows.
        Ads fresh(services, {chartboost, vungle, applovin, unityads});
        connect(fresh, service);
        sdk.events.emit({"init"});
        // Declared after fresh, so the handle is gone before the Ads that it belongs to.
        const Handle request = watch(fresh);
        for (const VideoSdk::Event& event : events)
            sdk.events.emit(event);
        // Reads and empties results in one step, which leaves the next row a clean start.
        EXPECT_EQ(std::exchange(results, ""), expected) << service << " " << events[0].phase;
    }
}

TEST_F(VideoTest, TheSimulatorPaysWithoutAVideo) {
    config.isSimulator = true;
    unityads.hasVideo = false;
    serveBy("unityads");
    const Handle request = watch();
    // No event has been emitted and unityads has no video, so the reward must have come from the
    // request itself.
    EXPECT_EQ(results, "S");
}

TEST_F(VideoTest, AFailedInterstitialOrWallLeavesTheVideoRequestAlone) {
    configure(
        {entry(RewardedVideo, "unityads"), entry(Interstitial, "chartboost"), entry(Wall, "chartboost")});
    const Handle request = watch();
    ads.show(Interstitial);
    ads.prepare(Wall);
    // The interstitial was asked for before chartboost reported its start, the wall is shown after
    // it, and the wall's "moreApps" is the one show that results.
    chartboost.events.emit({"init"});
    ads.show(Wall);
    // For a chartboost video this word would mean "F". The waiting video belongs to unityads, so
    // it must stay unanswered.
    chartboost.events.emit({"failed"});
    // Gives a delayed failure or alert the time to appear before its absence is checked.
    clock.run(1000);
    EXPECT_THAT(chartboost.shows, ElementsAre("moreApps"));
    EXPECT_THAT(chartboost.loads, ElementsAre("rewardedVideo", "moreApps"));
    EXPECT_EQ(results, "");
    EXPECT_FALSE(dismissAlert());
}

TEST_F(VideoTest, EveryStandInPaysForAWholeVideoOnly) {
    for (const char* service : {"chartboost", "vungle", "applovin", "unityads"}) {
        // Declared before the Ads that uses them, so they outlive it.
        StandInSdks sdks(display);
        Ads standIn(services, sdks.all());
        connect(standIn, service);
        results.clear();

        Handle request = watch(standIn);
        clock.run(4000);
        // Breaks the video off after 4000. The further 4000 show that no late reward follows, and
        // no failure is told either.
        tap({W - 56, 64});
        clock.run(4000);
        EXPECT_EQ(results, "") << service;
        request = watch(standIn);
        // Asked for again while the video of the first request has just begun; the long run must
        // still end in a single "S".
        request = watch(standIn);
        clock.run(12'000);
        EXPECT_EQ(results, "S") << service;
        EXPECT_THAT(texts(), IsEmpty());
    }
}

TEST_F(VideoTest, TheBrowserVideoPaysOnceForATrueProof) {
    configure(Json::array({entry(RewardedVideo, "nend", {{"url", server.url("/video")}})}));
    Handle request = watch();
    // The session id is made by the request and kept in a file. The page gets it in its address,
    // and the link that comes back is checked against the file.
    const std::string session = files.read("session_id.txt").value();
    EXPECT_THAT(session, ::testing::MatchesRegex("[a-z0-9]{7}"));
    EXPECT_EQ(opened(), Json::array({server.url("/video?session=" + session)}));

    // A proof is the hash of the session followed by the link's own solt. With the session abc1234
    // and the solt Salt1 that is sha256 of "abc1234Salt1".
    const std::string proof = "morvane://?solt=Salt1&hash=" + sha256(session + "Salt1");
    ads.onOpenUrl("morvane://?solt=Salt1");
    // The hash is right for the session named in the link, but the session in the file decides, so
    // nothing is paid.
    ads.onOpenUrl("morvane://?session=forged&solt=Salt1&hash=" + sha256("forgedSalt1"));
    EXPECT_EQ(results, "");
    ads.onOpenUrl(proof);
    EXPECT_EQ(results, "S");
    // Removed with the payment, so the same proof finds no session to match any more.
    EXPECT_FALSE(files.exists("session_id.txt"));

    // On this platform the request opens no page, and the proof used before still pays nothing.
    config.platformName = "Linux";
    request = watch();
    ads.onOpenUrl(proof);
    EXPECT_EQ(results, "S");
    EXPECT_THAT(opened(), IsEmpty());
}

// What takes the session's place meanwhile is no proof, and is kept aside; the next video writes its own.
TEST_F(VideoTest, ASessionFileThatIsNotTheGamesIsKeptAside) {
    configure(Json::array({entry(RewardedVideo, "nend", {{"url", server.url("/video")}})}));
    Handle request = watch();
    const std::string session = files.read("session_id.txt").value();
    // The stream closes at the end of this statement, so the extra bytes are on disk before the
    // link is opened. The file then has 107 bytes where 7 are allowed.
    std::ofstream(files.pathOf("session_id.txt"), std::ios::app) << std::string(100, 'x');
    ::testing::internal::CaptureStderr();
    // The proof is right for the id as it was written, so the refusal can come only from the state
    // of the file.
    ads.onOpenUrl("morvane://?solt=Salt1&hash=" + sha256(session + "Salt1"));
    EXPECT_THAT(::testing::internal::GetCapturedStderr(),
                ::testing::HasSubstr("session_id.txt is damaged (it is larger than 7 bytes); it is kept as "
                                     "session_id.txt.damaged"));
    EXPECT_EQ(results, "");
    EXPECT_EQ(files.read("session_id.txt.damaged"), session + std::string(100, 'x'));

    request = watch();
    const std::string next = files.read("session_id.txt").value();
    ads.onOpenUrl("morvane://?solt=Salt1&hash=" + sha256(next + "Salt1"));
    EXPECT_EQ(results, "S");
}

// Links in these pages carry their own target as text, which lets press() find them by the same
// word that the test then expects in the address.
class PageAdTest : public OnlineTest {
protected:
    // A page of links, each labelled with the word that it leads to.
    Json page(const std::string& placement, const std::string& service,
              const std::vector<std::string>& links) {
        std::string html;
        for (const std::string& link : links)
            html += "<div><a href='" + link + "'>" + link + "</a></div>";
        // There is one address per placement, so a second page for the same placement would
        // replace the first.
        server.answer("/" + placement + ".html", html);
        return entry(placement, service, {{"url", server.url("/" + placement + ".html")}});
    }

    void show(const std::string& placement, const AdOptions& options = {}) {
        // Settling afterwards lets the page load and appear. Tests that need the moment before
        // that call ads.show() themselves.
        ads.show(placement, options);
        settle();
    }

    void follow(const std::string& link) {
        press(link);
        settle();
    }
};

TEST_F(PageAdTest, HidesNestAndParkWhatIsShowing) {
    configure({page("header", "nend", {"ad"}), page(Interstitial, "tindle", {"#close"})});
    EXPECT_THAT(texts(), IsEmpty());
    ads.display();
    show("header");
    // Two hides and one display leave one hide in force, so the interstitial shown next stays off
    // the screen. The second display lifts it and brings back the header, but not the
    // interstitial.
    ads.hide();
    ads.hide();
    ads.display();
    show(Interstitial);
    EXPECT_THAT(texts(), IsEmpty());
    ads.display();
    settle();
    EXPECT_THAT(texts(), ElementsAre("ad"));
}

TEST_F(PageAdTest, TheInHouseInterstitialIsLoadedAheadAndAgainAfterEachClose) {
    configure({page("footer", "nend", {"ad"}), page(Interstitial, "tindle", {"#more", "#close", "shop"})});
    show("footer");
    // "#more" leaves the page up, while "#close" and "shop" both take it away. The footer is out
    // of sight as long as the interstitial stands and has to be back after either.
    for (const char* way : {"#close", "shop"}) {
        show(Interstitial);
        follow("#more");
        EXPECT_THAT(texts(), ElementsAre("#more", "#close", "shop"));
        follow(way);
        settle();
        EXPECT_THAT(texts(), ElementsAre("ad"));
    }
    EXPECT_EQ(opened(), Json::array({server.url("/shop")}));
    // One load ahead of the first show and one after each of the two closes make three.
    EXPECT_THAT(server.received("/interstitial.html"), SizeIs(3));

    // Called without the helper, which would settle and let the page fade in before it is removed.
    ads.show(Interstitial);
    ads.remove(Interstitial);
    settle();
    EXPECT_THAT(texts(), ElementsAre("ad")) << "closed before it had faded in";
}

TEST_F(PageAdTest, TheOtherInHousePagesFollowTheirLinks) {
    configure({page(Wall, "tindle", {"store-close", "close"}),
               page("affiliate", "tindle", {"product", "close"}), page("kelpin", "tindle", {"out"})});
    const struct {
        std::string placement;
        std::string link;
        bool opensBrowser;
        bool stays;
    } cases[] = {{Wall, "store-close", true, false},
                 {Wall, "close", false, false},
                 {"affiliate", "product", true, false},
                 {"affiliate", "close", false, false},
                 {"kelpin", "out", true, true}};
    // kelpin stays on the screen after its link is followed, so it has to be the last row; its
    // text would spoil the check of any row after it.
    for (const auto& [placement, link, opensBrowser, stays] : cases) {
        show(placement);
        follow(link);
        // opened() hands over what was opened since the last call, so its size is 1 or 0 and can
        // be compared with the flag.
        EXPECT_EQ(opened().size(), opensBrowser) << placement << " " << link;
        EXPECT_EQ(!texts().empty(), stays) << placement << " " << link;
    }
}

// However a page writes a link, only one to the web reaches the browser, and the others do nothing at all.
TEST_F(PageAdTest, OnlyWebLinksReachTheBrowser) {
    const struct {
        const char* label;
        const char* href;
        std::string opened;
    } links[] = {
        {"script", "javascript:alert(document.cookie)", ""},
        {"mixed case", " JavaScript:alert(1)", ""},
        {"data", "data:text/html,%3Cscript%3Ealert(1)%3C/script%3E", ""},
        {"vbscript", "vbscript:msgbox(1)", ""},
        {"the game", "morvane://x?fcode=1", ""},
        {"unknown", "zz-9+x.y:anything", ""},
        {"shop", "shop", server.url("/shop")},
        {"secure", "HTTPS://example.org/app", "HTTPS://example.org/app"},
    };
    // Built by hand, not with page(), because here the label has to differ from the address.
    std::string html;
    for (const auto& link : links)
        html += std::string("<div><a href='") + link.href + "'>" + link.label + "</a></div>";
    server.answer("/inter.html", html);
    // The link is relative and looks harmless by itself. It becomes a script address only once it
    // is joined with the base, so the decision has to be made on the complete address.
    server.answer("/kelpin.html", "<base href='JavaScript:/'><a href=alert(1)>relative</a>");
    configure({entry(Interstitial, "tindle", {{"url", server.url("/inter.html")}}),
               entry("kelpin", "tindle", {{"url", server.url("/kelpin.html")}})});
    for (const auto& link : links) {
        show(Interstitial);
        follow(link.label);
        // The accepted address is expected letter for letter, with its scheme still in capitals.
        EXPECT_EQ(opened(), link.opened.empty() ? Json::array() : Json::array({link.opened})) << link.href;
        // A refused link leaves the page standing, and an opened one closes it.
        EXPECT_EQ(texts().empty(), !link.opened.empty()) << link.href;
    }
    show("kelpin");
    follow("relative");
    EXPECT_EQ(opened(), Json::array());
}

TEST_F(PageAdTest, AFollowedStripGoesAwayButTheThreadBarIsRenewed) {
    configure({page("header", "nend", {"a"}), page("thread_native_bar", "nend", {"b"})});
    show("thread_native_bar");
    show("header");
    EXPECT_THAT(texts(), ElementsAre("a")) << "the bar has no box of its own";
    // With a box given the bar can appear, next to the header that is already up.
    show("thread_native_bar", {.x = 0, .y = 500, .width = 300, .height = 80});
    follow("a");
    follow("b");
    EXPECT_THAT(texts(), ElementsAre("b"));

    const Json sent = outbox.take();
    EXPECT_EQ(sent["urls"], Json::array({server.url("/a"), server.url("/b")}));
    std::string names;
    for (const Json& event : sent["analytics"])
        names += event["name"].get<std::string>() + " ";
    // The shows are the header, the bar in its box and, after both links were followed, the
    // renewed bar. The first call for the bar, which had no box, does not count as a show.
    EXPECT_EQ(names, "ads-show ads-show ads-action ads-action ads-show ");
}

TEST_F(PageAdTest, OnIosTheAdWallOpensWithItsFirstLoadAndClosesWithTheNext) {
    config.platformName = "iPhone OS";
    config.keys.adWallHost = "127.0.0.1";
    configure(Json::array({page(Wall, "applipromotion", {"wall-again"})}));
    show(Wall);
    // The address behind the link must never be fetched: once the wall has been asked for again
    // the screen is empty, and the server has seen no request for it.
    follow("wall-again");
    show(Wall);
    EXPECT_THAT(texts(), IsEmpty());
    EXPECT_THAT(server.received("wall-again"), IsEmpty());
}

} // namespace
} // namespace morvane::testing
