/*
 * Plays the opening of the game by polling the screen for the guide's lines and touching the
 * controls it copies. The stages run in a fixed order, because each relies on the screen that the
 * one before leaves. They share no state but the running game, and every wait and touch goes
 * through GameTest.
 */
#include "game/first_run.hpp"

#include "views/hud/killer_tech_button.hpp"
#include "views/tab/buy_button.hpp"
#include "views/tab/index_tab.hpp"

namespace morvane::testing {

namespace {

constexpr Point Field{CENTER_X, 400};
constexpr int MostPages = 7;

template <class T>
std::vector<T*> showingIn(Group& layer) {
    // Pointers into the live tree, in the order of the visit; they hold only while those nodes
    // exist.
    std::vector<T*> nodes;
    layer.visit([&](Node& node) {
        if (auto* shown = dynamic_cast<T*>(&node); shown && node.isShowing())
            nodes.push_back(shown);
    });
    return nodes;
}

template <class T>
std::vector<Point> placesOf(Group& layer) {
    std::vector<Point> places;
    for (const T* node : showingIn<T>(layer))
        places.push_back(node->toContent({}));
    return places;
}

// A copy of a row's button may say what it is for in its own words, but must ask what the real one asks.
void expectSamePrices(Group& copies, Group& controls) {
    // Pairs are matched by place, so nothing is compared when the copies include no buy button.
    for (const BuyButton* copy : showingIn<BuyButton>(copies)) {
        for (const BuyButton* control : showingIn<BuyButton>(controls)) {
            if (control->toContent({}) == copy->toContent({})) {
                EXPECT_EQ(copy->price, control->price);
            }
        }
    }
}

} // namespace

template <class Control>
void FirstRunTest::pressCopyOf() {
    wait(300);
    const std::vector<Point> controls = placesOf<Control>(app().display().scenes());
    const std::vector<Point> pictures = placesOf<Image>(app().display().top());
    // Both lists are in content coordinates, so nodes of different layers can be compared; the
    // first picture that shares a control's exact place is taken.
    const auto copy = std::ranges::find_first_of(pictures, controls);
    // Must come before the lines below: without a match `copy` is the end iterator and `pictures`
    // may be empty, so neither could be read.
    ASSERT_NE(copy, pictures.end()) << "no copy lies on a real control";
    const Point arrow = pictures.back();
    EXPECT_EQ(arrow.x, copy->x);
    EXPECT_LT(arrow.y, copy->y);
    expectSamePrices(app().display().top(), app().display().scenes());
    tap(copy->x, copy->y);
}

void FirstRunTest::playToBattleScreen() {
    start();
    readPrologue();
    playToFirstUnlock();
    playToDynastySelection();
    chooseWei();
}

void FirstRunTest::readPrologue() {
    // The scene has no name under the prologue, so the first named scene ends the loop; the cap
    // stops a prologue that never gives way.
    for (int page = 0; page < MostPages && scene().empty(); ++page) {
        wait(500);
        tap(Field.x, Field.y);
        wait(300);
        press("次へ");
    }
    ASSERT_EQ(scene(), "scenes/tutorial");
}

void FirstRunTest::playToFirstUnlock() {
    hearGuide(2);
    slash(10);
    hearGuide(3);
    pressCopyOf<BuyButton>();
}

void FirstRunTest::playToDynastySelection() {
    hearGuide(1 + 2 + 2);
    pressCopyOf<BuyButton>();
    hearGuide(1);
    slash(15);
    hearGuide(3);
    pressCopyOf<IndexTab>();
    pressCopyOf<BuyButton>();
    hearGuide(1);
    pressCopyOf<KillerTechButton>();
    hearGuide(4);
    ASSERT_EQ(scene(), "scenes/select_ocho");
}

void FirstRunTest::chooseWei() {
    tap(CENTER_X - 50, CENTER_Y - 100);
    wait(300);
    press("この国に決定");
    ASSERT_EQ(scene(), "scenes/game");
}

void FirstRunTest::hearGuide(int lines) {
    // The ruler's name in the middle of the screen; a list row or a cut-in may show it elsewhere.
    const auto isRuler = [](const Json& text) {
        return text["text"] == "曹操" && text["y"] > Field.y && text["y"] < CENTER_Y;
    };
    for (int line = 0; line < lines; ++line) {
        // Each line gets waitUntil()'s default limit of 30 seconds to appear.
        ASSERT_TRUE(waitUntil([&] { return std::ranges::any_of(run("look")["texts"], isRuler); }));
        wait(1000);
        tap(Field.x, Field.y);
    }
}

void FirstRunTest::slash(int times) {
    for (int i = 0; i < times; ++i) {
        tap(Field.x, Field.y);
        wait(100);
    }
}

} // namespace morvane::testing
