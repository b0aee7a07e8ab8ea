/*
 * Drives the web view, the popups and their picture store against a real HTTP server on the
 * loopback interface, and checks what the player would see. A test first gives the server its
 * canned replies, since a path without one gets a 404, then loads a page or opens a popup and lets
 * the game settle. It judges the outcome from outside: the texts and picture boxes on the display,
 * the requests the handler saw, the forms the server received, the log of events and the lines
 * written to stderr. Where lines are counted, the capture starts just before the step under test,
 * so that earlier output does not count. Files and links of the device are tried too, to show that
 * they are refused.
 */
#include "libraries/ads/popup_pictures.hpp"
#include "online/online_test.hpp"
#include "platform/display/image.hpp"
#include "platform/display/shape.hpp"
#include "platform/web/pictures.hpp"
#include "platform/web/url.hpp"

namespace morvane::testing {
namespace {

// The count is a copy that runs down to zero, so zero or a negative number gives an empty string.
std::string repeated(const std::string& text, int count) {
    std::string all;
    while (count-- > 0)
        all += text;
    return all;
}

// Pictures that are hidden or have no width are left out, so the size of the result is the number
// of pictures that take up room on the screen.
std::vector<Rect> boxesOfImages(Display& display) {
    std::vector<Rect> boxes;
    display.visit([&](Node& node) {
        if (dynamic_cast<Image*>(&node) && node.isShowing() && node.width() > 0)
            boxes.push_back(node.contentBounds());
    });
    return boxes;
}

class WebViewTest : public OnlineTest {
protected:
    WebViewTest() {
        // The request is noted before the answer is given, so one that is refused is in the list
        // as well. An error is marked as such even if it came from a link.
        view.onRequest([this](const PageRequest& request) {
            requests.push_back((request.isError ? "error " : request.isLink() ? "link " : "") + request.url);
            return isAllowed;
        });
    }

    // The list is emptied first, so that a test sees the requests of this load alone, and the page
    // has settled by the time it returns.
    void load(const std::string& url) {
        requests.clear();
        view.request(url);
        settle();
    }

    // Placed by its centre, so its top left corner lies at the origin and positions in the page
    // are those on the display: a page margin of 10 px puts a picture at left 10.
    WebView& view = root.add<WebView>(web, Size{400, 300}).at(200, 150);
    std::vector<std::string> requests;
    // What the handler answers from now on; a test sets it to false to refuse a link.
    bool isAllowed = true;
};

TEST(Url, ReferencesResolveAgainstTheirPage) {
    // Each row is a base, a reference and the result. A slash in the base's query does not count
    // as a folder, so the first gives /a/c.png. Steps above the root stop there, while "../"
    // inside a query is left as it is. A lone fragment keeps the base's query and a lone query
    // keeps its file. A reference with a scheme of its own stands as written, and a base without
    // one resolves in the same way.
    const std::array<const char*, 3> cases[] = {
        {"http://h/a/b.html?q=/#f", "c.png", "http://h/a/c.png"},
        {"http://h/a/b.html", "../../../c?x=../y", "http://h/c?x=../y"},
        {"http://h", " c ", "http://h/c"},
        {"https://h/a/b", "/c", "https://h/c"},
        {"https://h/a/b", "//other/c", "https://other/c"},
        {"http://h/b.html?q#f", "#close", "http://h/b.html?q#close"},
        {"http://h/b.html?q", "?r", "http://h/b.html?r"},
        {"http://h/", "line://msg", "line://msg"},
        {"res/web/a.html", "../images/b.png", "res/images/b.png"},
    };
    for (const auto& [base, reference, expected] : cases)
        EXPECT_EQ(resolveUrl(base, reference), expected);
}

TEST_F(WebViewTest, APageIsDrawnWithItsStylesAndPictures) {
    // The page's references have to resolve against the address the redirect leads to. Against
    // /old they would ask for /s.css and /p.png, which have no reply.
    server.answer("/old", server.url("/new/page.html"), 302);
    server.answer("/new/page.html",
                  "<link rel=stylesheet href=s.css><img src=p.png><p>ようこそ 世界<p class=no>hidden");
    // The stylesheet imports itself, which must end rather than load for ever.
    server.answer("/new/s.css",
                  "@import url(s.css); body { margin: 10px } .no { display: none } img { width: 50px }");
    server.answer("/new/p.png", picture());
    load(server.url("/old"));
    EXPECT_THAT(texts(), ElementsAre("ようこそ 世界"));
    const auto images = boxesOfImages(display);
    ASSERT_THAT(images, SizeIs(1));
    EXPECT_EQ(images[0].left, 10);
    // The style sets only the width, so the height of 50 comes from the picture's own proportions.
    EXPECT_EQ(images[0].height(), 50);
}

TEST_F(WebViewTest, LinksAskTheHandlerAndALongPageScrolls) {
    server.answer("/a.html",
                  "<a href=#end>down</a><div style='height: 900px'></div><a id=end href=b.html>next</a>");
    server.answer("/b.html", "second");
    load(server.url("/a.html"));
    // The block of 900 px is three times as high as the view, so only one of the two links is in
    // sight at a time. The jump goes to the element with that id, at the end of the page.
    press("down");
    EXPECT_THAT(texts(), ElementsAre("next"));
    // Far more than the page is long, so the scroll has to stop at the top, where the first link
    // is.
    display.input().wheel({200, 150}, -2000);
    clock.run(1000);
    EXPECT_THAT(texts(), ElementsAre("down"));
    press("down");

    // The refusal comes first, since once the link is followed the page that holds it is gone. The
    // handler is asked in both rounds, and only its answer decides which text is shown.
    for (const bool answer : {false, true}) {
        isAllowed = answer;
        press("next");
        settle();
        EXPECT_EQ(requests.back(), "link " + server.url("/b.html"));
        EXPECT_THAT(texts(), ElementsAre(answer ? "second" : "next"));
    }
    // Two jumps to a fragment and a refused link have not fetched the page again.
    EXPECT_THAT(server.received("/a.html"), SizeIs(1));
}

TEST_F(WebViewTest, APageThatCannotBeHadLeavesTheViewEmptyAndOutOfTheWay) {
    // The file does exist, so the view stays empty because the address is refused and not because
    // nothing is there.
    files.write("secret.html", "secret");
    const std::string secret = files.pathOf("secret.html");
    // A 404, then three ways to name a file of the device: by the file scheme, by its bare path,
    // and by a path that climbs twenty folders first.
    for (const std::string& url :
         {server.url("/absent"), "file://" + secret, secret, repeated("../", 20) + secret}) {
        load(url);
        // The handler hears of each address twice, first as the request and then as its failure.
        EXPECT_THAT(requests, ElementsAre(url, "error " + url));
        EXPECT_THAT(texts(), IsEmpty());
    }
    int taps = 0;
    Rectangle& below = root.add<Rectangle>(800, 800);
    // Behind the view and larger than it, so a tap in the view's middle reaches it only if the
    // empty view lets input through.
    below.toBack();
    below.onTap([&] { ++taps; });
    tap({200, 150});
    EXPECT_EQ(taps, 1);
}

TEST_F(WebViewTest, NoPageHarmsTheGame) {
    // Each page strains something else: depth of nesting, cells that span billions, lengths near
    // the limit of an int, a tiny tile over a huge area, sheer numbers of paragraphs or long
    // words, and bytes that are no HTML at all.
    const std::string pages[] = {
        repeated("<div>", 300'000),
        repeated("<table><tr><td>a b", 60),
        "<table><tr><td colspan=2000000000 rowspan=2000000000>x",
        // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one page, on two lines
        "<p style='font-size: 99999999px; margin: -2147483647px; border: 99999999px solid; border-radius: "
        "9e9px'>x",
        "<body style='background: url(p.png); background-size: 1px 1px; height: 2000000000px'>",
        repeated("<p>あ", 20'000),
        repeated(std::string(500, 'x') + " ", 200),
        picture(),
    };
    server.answer("/p.png", picture());
    for (const std::string& page : pages) {
        server.answer("/page", page);
        load(server.url("/page"));
        // Counts a text by its bytes and any other node as one. Drawn in full, the 20,000
        // paragraphs would come to 60,000 bytes, at three for each あ, and the 200 long words to
        // 100,200, so the limit of 40,000 holds only if a part of such a page is left out.
        std::size_t work = 0;
        display.visit([&](Node& node) {
            const auto* text = dynamic_cast<Text*>(&node);
            work += text ? text->text().size() : 1;
        });
        EXPECT_LT(work, 40'000);
    }
    // The same view has been through all of those pages and must still show a plain one.
    server.answer("/page", "still here");
    load(server.url("/page"));
    EXPECT_THAT(texts(), ElementsAre("still here"));
}

TEST_F(WebViewTest, OnlyPicturesOfASaneSizeReachTheDecoder) {
    const std::string jpeg = files.read(ImagesDir + "ads/popup.jpg", Folder::Resource).value();
    Pictures pictures(pictureBudget);
    EXPECT_TRUE(pictures.add("png", picture()));
    EXPECT_TRUE(pictures.add("jpeg", jpeg));
    // A PNG has its width and height at byte 16, after the signature of 8 bytes and the length and
    // name of the first chunk, each in four bytes with the highest first. Both become
    // 2,147,483,647 here.
    EXPECT_FALSE(pictures.add("giant", picture().replace(16, 8, "\x7F\xFF\xFF\xFF\x7F\xFF\xFF\xFF")));
    // FF DA starts a scan in a JPEG, so this one claims a hundred more than it has, though its
    // size is fine.
    EXPECT_FALSE(pictures.add("scans", jpeg + repeated("\xFF\xDA", 100)));
    // Nine bytes end before the header has told the size.
    EXPECT_FALSE(pictures.add("cut", jpeg.substr(0, 9)));
    EXPECT_FALSE(pictures.add("svg", "<svg width='99999' height='99999'/>"));

    // The same picture under a new name counts against the budget again, so the store must start
    // to refuse long before the hundredth.
    int accepted = 0;
    for (int i = 0; i < 100; ++i)
        accepted += pictures.add(std::to_string(i), jpeg) ? 1 : 0;
    EXPECT_LT(accepted, 20);
}

// A picture of 2048 by 2048 pixels, 16 MiB decoded, in a file of a few bytes.
std::string largePicture(const std::string& small) {
    // The length is given because the literal holds zero bytes, at the first of which it would
    // otherwise end. 00 00 08 00 is 2048, and 2048 * 2048 pixels of 4 bytes are 16,777,216 bytes.
    return std::string(small).replace(16, 8, std::string("\0\0\x08\0\0\0\x08\0", 8));
}

// Many ads wait hidden, each with a large picture, and chained popups bring more: only what is shown is
// decoded, a view that is hidden again lets its textures go, and together they stay within one budget, what
// does not fit being said once.
TEST_F(WebViewTest, PicturesFromOutsideAreDecodedOnlyWhileShownAndAllWithinOneBudget) {
    constexpr std::size_t Decoded = std::size_t{16} << 20U;
    // The file still holds only the small picture's pixels, so the large size counts only if the
    // test graphics go by the header.
    graphics.isSizedByHeader = true;
    server.answer("/large.png", largePicture(picture()));
    server.answer("/ad.html", "<img src=large.png>");
    std::vector<WebView*> ads;
    for (int i = 0; i < 32; ++i) {
        ads.push_back(&root.add<WebView>(web, Size{400, 300}).hidden());
        ads.back()->request(server.url("/ad.html"));
    }
    settle();
    // All 32 pages have been loaded by now, yet none of them is in sight.
    EXPECT_EQ(graphics.textureBytes(), 0U);

    ::testing::internal::CaptureStderr();
    // Five such pictures would take 80 MiB, past the budget of 64 MiB; the three that get their
    // textures take 48 MiB.
    for (int i = 0; i < 5; ++i)
        ads[i]->isVisible = true;
    settle();
    EXPECT_EQ(graphics.textureBytes(), 3 * Decoded) << "with those of the page shown first";
    EXPECT_LE(pictureBudget.used(), PictureBudget::Bytes);
    // Hiding them frees their textures, so that the popups below do not compete with them for the
    // budget.
    for (int i = 0; i < 5; ++i)
        ads[i]->isVisible = false;
    settle();
    EXPECT_EQ(graphics.textureBytes(), 0U);

    std::string elements =
        R"([{"type": "image", "normalImage": "@/large.png"}, {"type": "text", "str": "a"}])";
    for (std::size_t at = elements.find('@'); at != elements.npos; at = elements.find('@'))
        elements.replace(at, 1, server.url());
    server.answer("/popup", elements);
    for (int i = 0; i < 16; ++i)
        popups.showRemotePopup(server.url("/popup"));
    for (int i = 0; i < 5; ++i)
        settle();
    EXPECT_EQ(graphics.textureBytes(), 3 * Decoded);
    EXPECT_THAT(texts(), ElementsAre("a", "a", "a"));
    const std::string said = ::testing::internal::GetCapturedStderr();
    // Three of the sixteen popups are shown, so thirteen are refused with a line each; the one
    // line left is for the ad views, however many of them went without.
    EXPECT_EQ(std::ranges::count(said, '\n'), 14) << said;
    EXPECT_THAT(said, ::testing::HasSubstr("pass their budget of 64 MiB"));
    EXPECT_LE(pictureBudget.used(), PictureBudget::Bytes);
}

TEST_F(WebViewTest, WorkThatCrashesOrIsDroppedCostsOnlyItsResult) {
    ForkedWorkers background;
    std::vector<std::optional<std::string>> results;
    const auto note = [&](const std::optional<std::string>& result) { results.push_back(result); };
    // pause() returns only on a signal, so this work never ends by itself and has to be cancelled.
    Handle endless = background.run([] { return std::to_string(::pause()); }, note);
    const Handle crash = background.run([]() -> std::string { std::abort(); }, note);
    const Handle large = background.run([] { return std::string(300'000, 'x'); }, note);
    background.poll();
    endless.cancel();
    // Only the large result is waited for; that of the crash must have come before it, as the
    // order below demands.
    while (large.isActive())
        background.poll();
    // The crash is reported as an empty result, while the cancelled work is not reported at all:
    // three were started and two are noted.
    EXPECT_THAT(results, ElementsAre(std::nullopt, std::string(300'000, 'x')));
}

TEST_F(OnlineTest, TheLoadingPanelBlocksInputUntilItHasFaded) {
    int taps = 0;
    root.add<Rectangle>(2 * W, 2 * H).onTap([&] { ++taps; });
    modal.showModal();
    // Shown twice but hidden once below: the calls are not counted, and a single hide has to be
    // enough.
    modal.showModal();
    tap({600, 1100});
    settle();
    EXPECT_THAT(texts(), ElementsAre("読み込み中..."));
    modal.hideModal();
    // The panel is still fading after 100 ms, so this tap is blocked like the first.
    clock.run(100);
    tap({600, 1100});
    EXPECT_EQ(taps, 0);
    settle();
    tap({600, 1100});
    EXPECT_EQ(taps, 1);
}

class PopupTest : public OnlineTest {
protected:
    void open(const std::string& elements) {
        std::string text = elements;
        // The search starts afresh after each replacement, so the server's address must not
        // contain an '@' itself, or this would never end.
        for (auto at = text.find('@'); at != text.npos; at = text.find('@'))
            text.replace(at, 1, server.url());
        server.answer("/popup", text);
        popups.showRemotePopup(server.url("/popup"));
    }

    // Pictures reach the folder from a thread of their own, so a test waits a while for them.
    bool isWritten(const std::vector<std::string>& names) {
        const auto areThere = [&] {
            return std::ranges::all_of(
                names, [&](const auto& name) { return files.exists(name, Folder::Temporary); });
        };
        // At most 3000 waits of 10 ms, or 30 s. They are in real time, since the writing thread
        // does not follow the game clock.
        for (int tries = 0; !areThere() && tries < 3000; ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return areThere();
    }

    // Each event adds a word and a space, so one comparison checks both which events came and in
    // what order. Declared before the handles below, it outlives them, and the listeners write to
    // it.
    std::string log;
    Handle events = popups.addEventListener<RemotePopupEvent>([this](const RemotePopupEvent& event) {
        log += event.phase == RemotePopupEvent::Phase::Showed ? "showed " : "closed ";
    });
    Handle hides = ads.addEventListener<AdsHide>([this] { log += "hide "; });
    Handle displays = ads.addEventListener<AdsDisplay>([this] { log += "display "; });
};

// It is out of sight meanwhile, so it waits for its pictures to reach the device before it builds more.
TEST_F(PopupTest, ItIsBuiltNoFasterThanItsPicturesReachTheDevice) {
    server.answer("/up.png", picture());
    graphics.arePicturesWaiting = true;
    open(R"([{"type": "image", "normalImage": "@/up.png"}, {"type": "text", "str": "a"}])");
    // Many times the frames that two elements need, so only the waiting picture can be holding the
    // popup back.
    for (int frame = 0; frame < 60; ++frame)
        clock.advance(FrameTime);
    EXPECT_EQ(log, "");
    graphics.arePicturesWaiting = false;
    for (int frame = 0; frame < 3; ++frame)
        clock.advance(FrameTime);
    EXPECT_EQ(log, "showed hide ");
    settle();
    EXPECT_THAT(texts(), ElementsAre("a"));
}

TEST_F(PopupTest, ItIsBuiltOneElementAFrameAndShownAfterTheLast) {
    open(R"([{"type": "text", "str": "a"}, {"type": "id"}, {"type": "text", "str": 5}])");
    // The count is exact: nothing after four frames and both events in the fifth, so a change that
    // takes a frame more or less in building shows up here.
    for (int frame = 0; frame < 4; ++frame)
        clock.advance(FrameTime);
    EXPECT_EQ(log, "");
    clock.advance(FrameTime);
    EXPECT_EQ(log, "showed hide ");
    settle();
    // The element of type id draws nothing, and a number given as the text is shown as its digits.
    EXPECT_THAT(texts(), ElementsAre("a", "5"));
    EXPECT_THAT(server.received("/popup"),
                ElementsAre(Server::Form{{"width", "640"}, {"height", "1136"}, {"platform", "Android"}}));
}

TEST_F(PopupTest, PicturesAreDownloadedOnceAndButtonsAct) {
    // The name ends in .dds but the reply is a PNG, and it is kept without that ending, as up.png.
    server.answer("/up.png.dds", picture());
    server.answer("/down.png", picture());
    server.answer("/page", "page");
    const std::string elements = R"([
        {"type": "rect", "width": 640, "height": 1136, "alpha": 0},
        {"type": "image", "normalImage": "@/up.png.dds", "pushedImage": "@/down.png", "releaseAction": [
            {"action": "closeWeb"},
            {"action": "openScheme", "parameter": {"url": "file:///etc/passwd"}},
            {"action": "openScheme", "parameter": {"url": "shop://item"}}]},
        {"type": "image", "x": 200, "normalImage": "local://res/images/icon.png", "releaseAction": "close"},
        {"type": "web", "y": 500, "height": 200, "url": "@/page"}])";
    // The second round finds the pictures of the first in the folder, which is why the server has
    // seen only one request for down.png at the end.
    for (int round = 0; round < 2; ++round) {
        open(elements);
        settle();
        display.input().touch(1, TouchPhase::Began, {50, 50});
        // While it is held, the button shows its pushed picture as well as the normal one, which
        // makes three with the icon; on release the pushed one goes.
        EXPECT_THAT(boxesOfImages(display), SizeIs(3));
        display.input().touch(1, TouchPhase::Ended, {50, 50});
        EXPECT_THAT(boxesOfImages(display), SizeIs(2));
        // Of the two links the button names, the file is refused and only the other one reaches
        // the system. The action closeWeb leaves the page on show.
        EXPECT_EQ(opened(), Json::array({"shop://item"}));
        EXPECT_THAT(texts(), ElementsAre("page"));
        tap({250, 50});
        settle();
        // Takes the log and empties it for the next round.
        EXPECT_EQ(std::exchange(log, ""), "showed hide closed display ");
        EXPECT_EQ(root.numChildren(), 0);
    }
    EXPECT_TRUE(isWritten({"up.png"}));
    EXPECT_THAT(server.received("/down.png"), SizeIs(1));
}

// Only the web and a few apps are opened; the rest, whatever they would do, never reach the system, and each
// scheme is said once.
TEST_F(PopupTest, ItsSchemesOpenOnlyTheWebAndTheAppsOnTheList) {
    // Upper and lower case count as the same in both directions: HTTPS is opened and FiLe refused.
    // The scheme x1 is there twice, so that its second refusal can be seen to stay quiet.
    const std::pair<std::string, bool> cases[] = {
        {"https://example.org/a?b=c", true},
        {"http://example.org", true},
        {"HTTPS://example.org", true},
        {"line://msg/text/hello", true},
        {"twitter://post?message=a", true},
        {"fb://profile/1", true},
        {"instagram://user?username=a", true},
        {"market://details?id=a", true},
        {"itms-apps://itunes.apple.com/app/id1", true},
        {"shop://item", true},
        {"tel:0312345678", true},
        {"desktop:/", false},
        {"zip:///etc/passwd.zip", false},
        {"vscode://file/etc/passwd", false},
        {"mailto:?attach=/etc/passwd", false},
        {"apt:sl", false},
        {"vnd.libreoffice.command:ofc|https://example.org/a.odt", false},
        {"x1:/etc/passwd", false},
        {"steam://run/1", false},
        {"admin:///etc/shadow", false},
        {"help:///etc/passwd", false},
        {"smb://host/share", false},
        {"file:///etc/passwd", false},
        {"FiLe:/etc/passwd", false},
        {"data:text/html,<script>alert(1)</script>", false},
        {"javascript:alert(1)", false},
        {"ms-settings:", false},
        {"x1:/etc/shadow", false},
    };
    // One full-width button a row, each opening one of them.
    constexpr float RowHeight = 40;
    Json elements = Json::array();
    // The 28 rows of 40 units take 1120 of the 1136 that a popup has in height, so another case
    // needs lower rows to stay within reach of a tap.
    for (std::size_t row = 0; row < std::size(cases); ++row) {
        elements.push_back(
            {{"type", "rect"},
             {"y", RowHeight * static_cast<float>(row)},
             {"width", W},
             {"height", RowHeight},
             {"releaseAction", {{{"action", "openScheme"}, {"parameter", {{"url", cases[row].first}}}}}}});
    }
    open(encodeJson(elements));
    // It is built one element a frame.
    clock.run(static_cast<Milliseconds>(std::size(cases)) * FrameTime);
    settle();
    ::testing::internal::CaptureStderr();
    for (std::size_t row = 0; row < std::size(cases); ++row) {
        const auto& [url, isOpened] = cases[row];
        // The middle of the row: the third button, from 80 to 120, is tapped at 100.
        tap({CENTER_X, RowHeight * (static_cast<float>(row) + 0.5F)});
        // What was opened is compared afresh for each tap, so a link opened for an earlier row
        // must not turn up again.
        EXPECT_EQ(opened(), isOpened ? Json::array({url}) : Json::array()) << url;
    }
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(said, ::testing::HasSubstr("refused to open a link of the scheme vscode: only the web"));
    // Seventeen links are refused, but x1 comes twice and FiLe is the same scheme as file, which
    // leaves fifteen to be said.
    EXPECT_EQ(std::ranges::count(said, '\n'), 15) << said;
}

// A page that makes up a new scheme for each link fills neither the log nor memory: after a few dozen, one
// more line says that further ones are not said, and a scheme said before stays quiet.
TEST(UrlOpenerTest, SaysAFewDozenRefusedSchemesAndThenStops) {
    // Has an app for no scheme, so none of the made-up ones can be let through on that ground.
    struct NoApps final : UrlOpener {
        bool hasAppFor(const std::string& /*scheme*/) const override { return false; }
        bool launch(const std::string& /*url*/) override { return false; }
    } opener;
    ::testing::internal::CaptureStderr();
    for (int i = 0; i < 10'000; ++i)
        EXPECT_FALSE(opener.open("x" + std::to_string(i) + ":/etc/passwd"));
    // Said at the very start, so it adds no line even now that the limit has been passed.
    EXPECT_FALSE(opener.open("x0:/etc/shadow"));
    const std::string said = ::testing::internal::GetCapturedStderr();
    // The schemes x0 to x31 have a line each, and the 33rd says that no more will follow.
    EXPECT_EQ(std::ranges::count(said, '\n'), 33) << said;
    EXPECT_THAT(said, ::testing::HasSubstr("refused to open a link of the scheme x31: only the web"));
    EXPECT_THAT(said, ::testing::EndsWith("refused to open links of further schemes, which are not said\n"));
}

TEST_F(PopupTest, OneThatCannotBeBuiltIsNeverShown) {
    server.answer("..", picture());
    // Without its ending .dds, the second name would be "." and the third "..", which are folders
    // and not files. The next two try to leave the game's resources by climbing and by an absolute
    // path; the last three lack a picture, have an unknown type, or are no object.
    for (const char* element : {R"({"type": "image", "normalImage": "@/absent.png"})",
                                R"({"type": "image", "normalImage": "@/a/..dds"})",
                                R"({"type": "image", "normalImage": "@/a/...dds"})",
                                R"({"type": "image", "normalImage": "local://../../../../../../etc/passwd"})",
                                R"({"type": "image", "normalImage": "local:///etc/passwd"})",
                                R"({"type": "image"})", R"({"type": "movie"})", "7"}) {
        // A sound element comes first, so the popup is already being built when the bad one turns
        // up, and the text must not be shown alone.
        open(std::string(R"([{"type": "text", "str": "a"}, )") + element + "]");
        settle();
        EXPECT_EQ(log, "") << element;
    }
    // Checked after all of them, so that no refused picture may have left a file behind, under
    // whatever name.
    EXPECT_TRUE(std::filesystem::is_empty(sandbox.folders().temporary));
}

// Pictures of 4 MB, seventeen of them, pass the folder's bound. The one used least recently goes, and one
// stored before it stays, since it was used later, as does the oldest, which is pinned.
TEST(PopupPicturesTest, KeepTheFolderWithinItsBoundAndLetTheLeastRecentlyUsedGoButNoPinnedOne) {
    const Sandbox sandbox;
    Files files(sandbox.folders());
    const std::string large(4'000'000, 'x');
    // One at a time, as downloads come, so that none is refused for those still to be written.
    const auto store = [&](PopupPictures& pictures, const std::string& name) {
        // The picture stays pinned for as long as the caller keeps what this returns.
        PopupPictures::Pin pin = pictures.store(name, large);
        for (int tries = 0; !files.exists(name, Folder::Temporary) && tries < 3000; ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return pin;
    };
    {
        // The store ends with this block, before the folder is measured.
        PopupPictures pictures(files);
        const PopupPictures::Pin pinned = store(pictures, "pinned.png");
        // The pin lasts only for the statement here, so these two can be let go later, unlike
        // pinned.png, whose pin is held to the end of the block.
        for (const char* name : {"recent.png", "old.png"})
            EXPECT_TRUE(store(pictures, name));
        // Without this, recent.png would be the one used least recently and would go in place of
        // old.png.
        pictures.use("recent.png");
        // With the three above these make seventeen, or 68,000,000 bytes; once old.png has gone,
        // 64,000,000 remain.
        for (int i = 0; i < 14; ++i)
            EXPECT_TRUE(store(pictures, std::to_string(i) + ".png")) << i;
        EXPECT_TRUE(pictures.find("recent.png"));
        EXPECT_EQ(pictures.read("pinned.png"), large);
    }
    std::uintmax_t bytes = 0;
    for (const auto& file : std::filesystem::directory_iterator(sandbox.folders().temporary))
        bytes += file.file_size();
    EXPECT_LE(bytes, PopupPictures::Bound);
    EXPECT_FALSE(files.exists("old.png", Folder::Temporary));
    for (const char* name : {"pinned.png", "recent.png", "13.png"})
        EXPECT_TRUE(files.exists(name, Folder::Temporary)) << name;
}

// A disk that notes which thread writes to it.
class WatchedFiles : public Files {
public:
    using Files::Files;

    std::error_code write(std::string_view name, std::string_view text, Folder folder) override {
        {
            // Held only while the thread is noted and not during the write, so that reading the
            // list never waits for the disk.
            const std::scoped_lock lock(mutex_);
            writers_.push_back(std::this_thread::get_id());
        }
        return Files::write(name, text, folder);
    }

    // Gives a copy made under the lock, since another thread may add to the list meanwhile.
    std::vector<std::thread::id> writers() const {
        const std::scoped_lock lock(mutex_);
        return writers_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::thread::id> writers_;
};

TEST(PopupPicturesTest, AreWrittenOffTheGameThreadAndReadMeanwhileFromMemory) {
    const Sandbox sandbox;
    WatchedFiles files(sandbox.folders());
    PopupPictures pictures(files);
    // A single byte more than the whole folder may hold, so letting others go could not make room
    // for it.
    EXPECT_FALSE(pictures.store("giant.png", std::string(PopupPictures::Bound + 1, 'x')));
    const PopupPictures::Pin stored = pictures.store("a.png", "picture");
    ASSERT_TRUE(stored);
    // Asked right after storing, when the file may not be written yet, so the answer must not
    // depend on it.
    EXPECT_TRUE(pictures.find("a.png"));
    EXPECT_EQ(pictures.read("a.png"), "picture");
    for (int tries = 0; !files.exists("a.png", Folder::Temporary) && tries < 3000; ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));

    EXPECT_EQ(pictures.read("a.png"), "picture");
    EXPECT_FALSE(pictures.find("giant.png"));
    // Exactly one write, and by another thread: the picture that was too large never got as far as
    // the disk.
    EXPECT_THAT(files.writers(), ElementsAre(::testing::Ne(std::this_thread::get_id())));
}

// A popup is shown whole or not at all: a picture that its header refuses, or one that cannot be kept beside
// those that other popups have pinned, refuses the whole popup in one line, and a picture that it found
// kept stays there, pinned, however much other popups download before it comes to read it.
TEST_F(PopupTest, IsShownWholeOrNotAtAll) {
    std::string endless = picture();
    // A chunk's name follows its length of four bytes, so this cuts off the whole closing chunk
    // and leaves the picture without an end.
    endless.erase(endless.find("IEND") - 4);
    server.answer("/endless.png", endless);
    ::testing::internal::CaptureStderr();
    open(R"([{"type": "text", "str": "a"}, {"type": "image", "normalImage": "@/endless.png"}])");
    settle();
    EXPECT_EQ(log, "");
    EXPECT_THAT(::testing::internal::GetCapturedStderr(),
                ::testing::HasSubstr("/popup: refused (its picture endless.png is no picture"));
    EXPECT_EQ(root.numChildren(), 0);

    // Zeros after the picture's end bring the file to a little over 4 MB without changing what it
    // shows.
    const std::string large = picture() + std::string(4'000'000, '\0');
    server.answer("/kept.png", large);
    // The popup ends itself while it is being built, so it leaves its picture in the folder
    // without ever being shown or adding to the log.
    open(R"([{"type": "image", "normalImage": "@/kept.png"}, {"type": "action", "action": "closeGroup"}])");
    settle();
    ASSERT_TRUE(isWritten({"kept.png"}));

    // The first waits, its first picture decoded but not yet on the device, while the second fills the
    // folder.
    graphics.arePicturesWaiting = true;
    open(R"([{"type": "image", "normalImage": "local://res/images/icon.png"},
             {"type": "image", "x": 200, "normalImage": "@/kept.png"}])");
    // Enough frames for the popup to find kept.png and pin it, though its first picture is not on
    // the device yet.
    clock.run(5 * FrameTime);
    std::string many = "[";
    std::vector<std::string> names;
    for (int i = 0; i < 17; ++i) {
        names.push_back(std::to_string(i) + ".png");
        server.answer("/" + names.back(), large);
        many += std::string(i == 0 ? "" : ", ") + R"({"type": "image", "normalImage": "@/)" + names.back() +
                "\"}";
    }
    ::testing::internal::CaptureStderr();
    open(many + "]");
    for (int i = 0; i < 10; ++i)
        settle();
    // The names 0.png to 14.png. With kept.png they are sixteen pictures of 4 MB, all pinned, so
    // 15.png would be the seventeenth and nothing can go to make room for it.
    names.resize(15);
    EXPECT_TRUE(isWritten(names));
    EXPECT_THAT(::testing::internal::GetCapturedStderr(),
                ::testing::HasSubstr("/popup: refused (its picture 15.png cannot be kept)"));
    graphics.arePicturesWaiting = false;
    settle();
    // Only the first popup has been shown, with both of its pictures, so kept.png was still there
    // when it came to be read.
    EXPECT_EQ(log, "showed hide ");
    EXPECT_THAT(boxesOfImages(display), SizeIs(2));
}

// A picture whose header is sound but whose pixels prove damaged as they are decoded, the last one that it
// draws, refuses the popup in one line once it is decoded: it is never shown with a hole.
TEST_F(PopupTest, APictureThatProvesDamagedAsItIsDecodedRefusesItWhole) {
    std::string damaged = picture();
    // Compressed pixels that a real decoder would find broken, marked so that the test graphics do too.
    graphics.damageMark = "broken pixels";
    // Overwrites the first bytes after the chunk's name and keeps the file's length, so the header
    // and the order of the chunks stay sound.
    damaged.replace(damaged.find("IDAT") + 4, graphics.damageMark.size(), graphics.damageMark);
    server.answer("/whole.png", picture());
    server.answer("/damaged.png", damaged);
    // Holds the pictures back until the popup has got as far as it can, so that the damage comes
    // to light only after that.
    graphics.arePicturesWaiting = true;
    ::testing::internal::CaptureStderr();
    open(R"([{"type": "text", "str": "a"}, {"type": "image", "normalImage": "@/whole.png"},
             {"type": "image", "x": 200, "normalImage": "@/damaged.png"}])");
    settle();
    graphics.arePicturesWaiting = false;
    settle();
    settle();

    EXPECT_EQ(log, "");
    EXPECT_EQ(root.numChildren(), 0);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(said, ::testing::HasSubstr("/popup: refused (its picture damaged.png proved damaged as it "
                                           "was decoded)\n"));
    EXPECT_EQ(std::ranges::count(said, '\n'), 1) << said;
}

TEST_F(PopupTest, ActionsAndPostsEndIt) {
    open(R"([{"type": "rect", "releaseAction": [{"action": "closeGroup"}]}])");
    settle();
    tap({50, 50});
    settle();
    // This action ends the popup without a "closed", unlike "close", but the ads come back all the
    // same.
    EXPECT_EQ(std::exchange(log, ""), "showed hide display ");

    server.answer("/seen", "{}");
    open(
        R"([{"type": "url", "url": "@/seen", "params": [{"key": "k", "value": 1}], "endAction": "close"}, {"type": "id"}, {"type": "id"}])");
    settle();
    // The post's end action closes the popup before it has been shown, so there is neither a
    // "showed" nor a hide to give back.
    EXPECT_EQ(log, "closed ");
    // The number is sent as text, and the language is added to the parameters that the element
    // names.
    EXPECT_THAT(server.received("/seen"), ElementsAre(Server::Form{{"k", "1"}, {"language", "ja"}}));
    EXPECT_EQ(root.numChildren(), 0);
}

// With a hide of its own in force, so that a popup that gave back its hide twice would bring the ads back
// early, and one that gave back none would keep them away after the last display.
TEST_F(PopupTest, HoweverItGoesItGivesBackItsHideOnce) {
    const struct {
        const char* releaseAction;
        const char* log;
    } cases[] = {
        {R"("close")", "showed hide closed | display "},
        {R"([{"action": "closeGroup"}])", "showed hide | display "},
        {R"([{"action": "closeAll"}])", "showed hide | display "},
        {R"([{"action": "closeGroup"}, {"action": "closeAll"}, {"action": "closeGroup"}])",
         "showed hide | display "},
    };
    for (const auto& each : cases) {
        ads.hide();
        open(std::string(R"([{"type": "rect", "width": 640, "height": 1136, "releaseAction": )") +
             each.releaseAction + "}]");
        settle();
        tap({50, 50});
        // The second tap comes while the popup may still be on its way out, and must not run its
        // actions again.
        tap({50, 50});
        settle();
        // Marks the point where the test gives back its own hide. A "display" before the bar would
        // mean that the popup gave back one too many, and none after it that it kept its own.
        log += "| ";
        ads.display();
        settle();
        EXPECT_EQ(std::exchange(log, ""), std::string("hide ") + each.log) << each.releaseAction;
        EXPECT_EQ(root.numChildren(), 0);
    }
}

TEST_F(PopupTest, AReplyMayNameAnotherButNotForEver) {
    // The reply names its own address, so only a limit ends the chain: it is asked for sixteen
    // times in all.
    open(R"({"remote_popup": "@/popup"})");
    clock.run(5000);
    EXPECT_THAT(server.received("/popup"), SizeIs(16));
}

TEST_F(PopupTest, WhenTheServerKeepsFailingThePlayerIsToldOnce) {
    popups.showRemotePopup(server.url("/a"));
    popups.showRemotePopup(server.url("/b"));
    // Neither address has a reply, so each try gets a 404; a minute of game time lets both popups
    // give up.
    clock.run(60'000);
    press("OK");
    settle();
    // Two popups have failed, but no second message waits behind the one just dismissed.
    EXPECT_FALSE(alerts.current());
}

} // namespace
} // namespace morvane::testing
