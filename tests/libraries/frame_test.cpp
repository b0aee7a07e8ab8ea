/*
 * Pins down the edges of the small helpers that other code builds on: event dispatch, number and
 * text formatting, URL encoding, character splitting and debug printing. The dispatch test changes
 * the listeners while they are being called, and the rest compare literal inputs with exact
 * output. The number and time tables sit on both sides of each change of unit, so moving a
 * threshold or a rounding step shows up as one wrong row.
 */
#include "libraries/event_dispatcher.hpp"
#include "libraries/format.hpp"
#include "libraries/library.hpp"
#include "libraries/print.hpp"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <sstream>

namespace morvane {
namespace {

using ::testing::ElementsAre;

struct Rang {
    static constexpr std::string_view name = "bell-rang";
    int times;
};

class Bell : public EventDispatcher {};

TEST(Events, ListenersAndTheDispatcherMayGoDuringADispatch) {
    auto bell = std::make_unique<Bell>();
    std::vector<int> heard;
    Handle second;
    Handle late;
    const Handle first = bell->addEventListener<Rang>([&](const Rang& event) {
        heard.push_back(event.times);
        // Clearing the handle removes a listener that has not had its turn, so -2 is not heard.
        // The one added next has to wait for a later dispatch, so -1 is not heard either.
        second = {};
        late = bell->addEventListener<Rang>([&] { heard.push_back(-1); });
        // The dispatcher is destroyed inside its own dispatch, yet the third listener must still
        // be called. The four handles also outlive it, so releasing one must not touch the dead
        // object.
        bell.reset();
    });
    second = bell->addEventListener<Rang>([&] { heard.push_back(-2); });
    const Handle third = bell->addEventListener<Rang>([&] { heard.push_back(3); });

    bell->dispatchEvent(Rang{1});
    EXPECT_THAT(heard, ElementsAre(1, 3));
}

TEST(Format, Numbers) {
    // The number of decimals is chosen before rounding: 999999 is 99.9999万, below 100, so it keeps
    // two decimals and shows as 100.00万. From 1000万 on the decimals are cut, not rounded, hence
    // 9999万 for one less than 1e8.
    const std::pair<double, const char*> cases[] = {{0, "0"},
                                                    {999.99, "999"},
                                                    {-12.7, "-12"},
                                                    {-0.5, "0"},
                                                    {1e3, "1.00千"},
                                                    {9999, "10.00千"},
                                                    {1e4, "1.00万"},
                                                    {1e6 - 1, "100.00万"},
                                                    {1e6, "100.0万"},
                                                    {1e7 - 1, "1000.0万"},
                                                    {1e8 - 1, "9999万"},
                                                    {1e8, "1.00億"},
                                                    {1e12, "1.00兆"},
                                                    {2.5e17, "25.00京"},
                                                    {9.99999e23, "9999垓"},
                                                    {1e24, "1.00e+24"},
                                                    {1e100, "1.00e+100"},
                                                    {INFINITY, "∞"},
                                                    {NAN, "0"}};
    for (const auto& [value, shown] : cases)
        EXPECT_EQ(formatNumber(value), shown);
}

TEST(Format, AnyTextIsASafeFormat) {
    EXPECT_EQ(formatText("%sを%d個 %.2f%%", std::string("光"), 2.9, 1), "光を2個 1.00%");
    EXPECT_EQ(formatText("発生率(%)+%s", 1 + 3 * 0.2), "発生率(%)+1.6");
    // Specifiers that are not supported stay as text and use up no argument, so "x" goes to the
    // first %d. The second %d has no argument left and is shown as written.
    EXPECT_EQ(formatText("%n %d %d %999999s %.", "x"), "%n x %d %999999s %.");
    EXPECT_EQ(formatText("%d %", 1e20), "100000000000000000000 %");
    EXPECT_EQ(formatText("%d", INFINITY), "inf");
}

TEST(Format, Times) {
    // Fractions of a second are cut, the hour part appears from 3600 seconds on, and hours may
    // grow past two digits.
    const std::pair<double, const char*> cases[] = {{59.9, "00:59"},    {3599, "59:59"},
                                                    {3600, "01:00:00"}, {360000, "100:00:00"},
                                                    {-5, "00:00"},      {NAN, "00:00"}};
    for (const auto& [seconds, shown] : cases)
        EXPECT_EQ(changeSeconds(seconds), shown);
}

TEST(Library, EncodesUrlsAndCutsCharacters) {
    // A line feed is sent as CR LF, and even the marks -_.~ are escaped.
    EXPECT_EQ(url_encode("a b\n光-_.~"), "a+b%0D%0A%E5%85%89%2D%5F%2E%7E");
    // Broken UTF-8 loses no bytes: a stray continuation byte stands alone, and a character cut
    // short stays in one piece.
    EXPECT_THAT(splitCharacters("a光\x80\xE5\x85"), ElementsAre("a", "光", "\x80", "\xE5\x85"));
}

TEST(DebugPrint, NamesItsCallerAndIsSilentOutsideDebugMode) {
    std::ostringstream output;
    Print(false, output)("unheard");
    Print(true, output).dump({{"inner", {{"level", 3}}}});
    EXPECT_THAT(output.str(), ::testing::MatchesRegex(
                                  "frame_test.cpp:[0-9]+:\n### inner\n### \\{\n###    level: 3\n### \\}\n"));
}

} // namespace
} // namespace morvane
