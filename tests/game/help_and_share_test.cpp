/*
 * Checks the help pages and ruler dialogues, then the rewards for sharing. The help tests call the
 * tutorial view directly and judge the result by visible texts, taps that reach the fighter and
 * closing callbacks. The share tests work through the shop's rows, and compare the outbox of
 * opened links with the fighter's crystals. Many touches use two fingers at once, to show that one
 * action neither opens nor pays twice.
 */
#include "game/tab_test.hpp"
#include "libraries/library.hpp"
#include "views/popups/popup_tutorial.hpp"

#include <functional>
#include <map>

namespace morvane::testing {

namespace {

class HelpTest : public TabTest {
protected:
    // Both topics start as not yet shown; this has to be written before a test calls start().
    HelpTest() { inject("tutorial.json", {{"boss", false}, {"ikusaba", false}}); }

    // Looks the view up on each call and keeps the last one visited; a game with such a view must
    // be running.
    PopupTutorialView& help() {
        PopupTutorialView* found = nullptr;
        app().display().visit([&found](Node& node) {
            // The battle screen's own is the one in front.
            if (auto* view = dynamic_cast<PopupTutorialView*>(&node))
                found = view;
        });
        return *found;
    }
    // With no dialogue open, the same taps reach the battle and raise the fighter's tapCount.
    void tapDialogue(int times) {
        for (int i = 0; i < times; ++i)
            tap(CENTER_X, 200);
    }
    bool isRulerSpeaking() { return hasText("曹操"); }
    // The front one, under the speaker's name.
    Json spokenLine() {
        const Json shown = run("look")["texts"];
        Json line;
        // Texts come from back to front, so the last match is the front one; the result is null if
        // none lies in the band.
        for (const Json& text : shown) {
            if (text["y"] > CENTER_Y - 20 && text["y"] < CENTER_Y + 80)
                line = text;
        }
        return line;
    }
};

TEST_F(HelpTest, APageAndADialogueCanEachBeClosedWhicheverCameFirst) {
    start();
    for (const bool isPageFirst : {true, false}) {
        if (isPageFirst)
            help().show(TutorialType::Boss);
        help().showIkusaba();
        // The first round has already shown this topic, so it must be forced to appear again.
        if (!isPageFirst)
            help().show(TutorialType::Boss, true);
        // Outlasts the time in which a new dialogue ignores taps.
        wait(2100);

        if (isPageFirst)
            tapDialogue(3);
        EXPECT_EQ(isRulerSpeaking(), !isPageFirst);
        press("閉じる");
        EXPECT_FALSE(hasText("ボス戦"));
        if (!isPageFirst)
            tapDialogue(3);
        EXPECT_FALSE(isRulerSpeaking());
    }
    // All six taps of the two rounds went to the dialogues; only a tap with none open counts as a
    // slash.
    EXPECT_EQ(fighter().tapCount, 0);
    tapDialogue(1);
    EXPECT_EQ(fighter().tapCount, 1);
}

TEST_F(HelpTest, ADialogueIsDeafAtFirstAndClosesOnceAfterItsLastLine) {
    start();
    int closings = 0;
    help().showIkusaba();
    help().showFinishStory([&closings] { ++closings; });
    // These come too early to count: after the wait, three more taps still leave the dialogue
    // open.
    tapDialogue(5);
    wait(2100);
    tapDialogue(3);
    EXPECT_EQ(closings, 0);
    tapWithTwoFingers({CENTER_X, 200});
    EXPECT_EQ(closings, 1);
    EXPECT_FALSE(isRulerSpeaking());

    help().showMorvaneStory([&closings] { closings = -1; });
    help().showFinishStory([&closings] { ++closings; });
    wait(2100);
    // The finish story has been told, so this time it calls back without a tap: 1 + 1 = 2. Had the
    // replaced story called back as well, the count would be 0 or -1, depending on the order.
    EXPECT_EQ(closings, 2);
    EXPECT_FALSE(isRulerSpeaking());
}

TEST_F(HelpTest, EachRulerSpeaksInHisOwnWordsWithinTheCell) {
    start();
    // Indexed by the value of Ocho, so the order must follow the enum.
    constexpr std::array Rulers{"曹操", "孫権", "劉備"};
    const std::vector<std::function<void()>> dialogues{
        [this] { help().showIkusaba(); }, [this] { help().showMorvaneStory([] {}); },
        [this] { help().showFinishStory([] {}); }, [this] { help().showOchoSelect(); }};
    std::map<std::string, std::string> speakers;
    for (const Ocho ocho : valuesOf<Ocho>()) {
        const std::string ruler = Rulers.at(static_cast<std::size_t>(ocho));
        fighter().ocho = ocho;
        // Forgets what has been shown, so that the next ruler gives every dialogue again.
        fighter().tutorial = Tutorial();
        for (const auto& dialogue : dialogues) {
            dialogue();
            wait(2100);
            tapDialogue(1);
            while (hasText(ruler)) {
                const Json line = spokenLine();
                EXPECT_LE(line["width"], 400) << line["text"];
                EXPECT_LE(line["height"], 68) << line["text"];
                // The line is the key, so emplace() fails for one already spoken, whether by this
                // ruler or another.
                EXPECT_TRUE(speakers.emplace(line["text"], ruler).second) << line["text"] << " is said twice";
                tapDialogue(1);
                wait(400);
            }
        }
    }
    // Nine lines from each of three rulers, over the four dialogues together.
    EXPECT_EQ(speakers.size(), 3 * 9);
}

TEST_F(HelpTest, ATopicShowsOnceAndAgainFromItsHintIcon) {
    startOn(Tab::Characters);
    help().show(TutorialType::Tensei);
    help().show(TutorialType::Boss);
    help().show(TutorialType::Multiplay, true);
    wait(200);
    press("閉じる");
    help().show(TutorialType::Boss);
    // One press was enough for the three calls above, and a topic already shown does not return by
    // itself.
    EXPECT_FALSE(hasText("閉じる"));

    tapWithTwoFingers(HintIconPlace + Point{0, BarTop});
    wait(200);
    EXPECT_TRUE(hasText("必殺技"));
    press("閉じる");
    EXPECT_FALSE(hasText("閉じる"));
}

TEST_F(HelpTest, EveryTopicHasItsPictureAndFitsItsPage) {
    start();
    for (const TutorialType type : valuesOf<TutorialType>()) {
        // Ends the loop rather than skipping one topic, so any topic placed after this one in the
        // enum goes unchecked.
        if (type == TutorialType::GameTutorial)
            break;
        help().show(type, true);
        wait(200);
        // A picture that is not there is reported by quit() at the end of the test, through its
        // list of missing resources.
        shot("help-" + std::string(nameOf(type)));
        const Json shown = run("look")["texts"];
        // Measures the text second from the front, so at least two must be visible.
        EXPECT_LE(shown[shown.size() - 2]["height"], 315) << nameOf(type);
        press("閉じる");
    }
}

using ShareTest = TabTest;

TEST_F(ShareTest, ACancelledSharePaysNothingAndANetworkPaysOnce) {
    startOn(Tab::Shop);
    const Point button = scrollToRow("twitter");
    tapWithTwoFingers(button);
    wait(200);
    press("キャンセル");
    wait(5000);
    // Two fingers opened the sheet, yet one cancel leaves none behind.
    EXPECT_FALSE(hasText("キャンセル"));
    EXPECT_EQ(fighter().crystals, 0);
    EXPECT_EQ(run("outbox")["urls"], Json::array());

    tapAt(button);
    wait(200);
    shot("share-sheet");
    tapWithTwoFingers({CENTER_X, CENTER_Y + 250});
    // Compares the whole list, so a second link opened by the second finger would fail here.
    EXPECT_EQ(run("outbox")["urls"], Json::array({"https://twitter.com/intent/tweet?text=" +
                                                  url_encode("ルミナトスで無双しまくろう！") + "&url="}));
    wait(5000);
    press("シェア済み");
    wait(5000);
    EXPECT_FALSE(hasText("キャンセル"));
    EXPECT_EQ(fighter().crystals, 50);
    quit();
    EXPECT_EQ(saved("share.json")["settingShareTwitter"], false);
}

TEST_F(ShareTest, LinePaysOnceForAStayOfMoreThanTenSeconds) {
    startOn(Tab::Shop);
    const Point button = scrollToRow("line");
    const auto stayAway = [this](int seconds) {
        run("suspend");
        run("resume " + std::to_string(seconds));
        wait(5000);
    };
    tapAt(button);
    EXPECT_THAT(run("outbox")["urls"][0].get<std::string>(), ::testing::StartsWith("line://msg/text/"));
    // Exactly ten seconds is too short, and that return uses up the tap: the 60 seconds that
    // follow pay nothing either.
    stayAway(10);
    stayAway(60);
    EXPECT_EQ(fighter().crystals, 0);

    tapAt(button);
    tapAt(button);
    // Eleven seconds pay 50; the second stay adds nothing, though the row was tapped twice.
    stayAway(11);
    stayAway(11);
    EXPECT_EQ(fighter().crystals, 50);
}

} // namespace

} // namespace morvane::testing
