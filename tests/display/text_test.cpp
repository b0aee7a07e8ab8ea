/*
 * Tests how text is cut into lines, decoded, measured and given glyphs. The line breaking cases
 * need no font, as each character counts as one wide. The tests of Text and Fonts run on a display
 * and check sizes and the choice of typeface.
 */
#include "platform/display/line_breaking.hpp"
#include "platform/display/text.hpp"
#include "support/display_test.hpp"

namespace morvane::testing {

namespace {

// With every character one wide, and a bar at each break.
std::u32string broken(std::u32string_view text, float width) {
    std::u32string result;
    for (const TextLine& line : breakLines(text, std::vector(text.size(), 1.0F), width))
        result.append(text.substr(line.begin, line.end - line.begin)) += U'|';
    // Drops the bar after the last line. This needs at least one line, so breakLines() must give
    // one even for empty text.
    result.pop_back();
    return result;
}

TEST(LineBreaking, FollowsTheJapaneseRules) {
    // A width of 0 means no wrapping. A closing mark may not begin a line, so る moves down with
    // its 。, and a number stays whole where it fits. When nothing fits, these rules give way, and
    // each line still takes one character, even at a width of 0.5.
    const std::tuple<std::u32string_view, float, std::u32string_view> cases[] = {
        {U"", 4, U""},
        {U"天下三分の計", 0, U"天下三分の計"},
        {U"天下三分の計", 3, U"天下三|分の計"},
        {U"天下\n\n三分\n", 4, U"天下||三分|"},
        {U"天下三分\n計", 4, U"天下三分|計"},
        {U"出陣する。続け", 4, U"出陣す|る。続け"},
        {U"敵将討った", 3, U"敵将|討った"},
        {U"彼は「応！」と", 4, U"彼は|「応！」|と"},
        {U"光を1500個", 5, U"光を|1500個"},
        {U"go to war", 5, U"go to|war"},
        {U"1234567", 3, U"123|456|7"},
        {U"応。」", 1, U"応|。|」"},
        {U"天下", 0.5F, U"天|下"},
    };
    for (const auto& [text, width, expected] : cases)
        EXPECT_EQ(broken(text, width), expected);
}

TEST(LineBreaking, DamagedUtf8LosesOnlyTheDamagedCharacters) {
    EXPECT_EQ(decodeUtf8("aé光𠮷"), U"aé光𠮷");
    // A stray continuation byte, a sequence cut short by z, an impossible byte and a sequence cut
    // short by the end give one replacement character each. Both z survive.
    EXPECT_EQ(decodeUtf8("\x80z\xE5\x85z\xFF\xE5"), U"\uFFFDz\uFFFDz\uFFFD\uFFFD");
}

using TextTest = DisplayTest;

TEST_F(TextTest, ItsSizeFollowsItsTextWrappingAndLimit) {
    Text& text = root.add<Text>("天下三分", TextStyle{.fontSize = 20});
    EXPECT_FLOAT_EQ(text.width(), 80);
    EXPECT_FLOAT_EQ(text.height(), 24);

    text.setText("天下三分の計");
    text.setStyle({.fontSize = 20, .width = 90});
    EXPECT_FLOAT_EQ(text.width(), 90);
    // Four characters of 20 fit into 90, so six need two lines of 24. The width is the one set,
    // not the 80 filled.
    EXPECT_FLOAT_EQ(text.height(), 48);

    text.setStyle({.fontSize = 20, .maxWidth = 60});
    EXPECT_FLOAT_EQ(text.width(), 60);
    // The line would be 120 wide, so it is shrunk by half to 60, and its height with it. The
    // single character after it is not stretched.
    EXPECT_FLOAT_EQ(text.height(), 12);
    text.setText("計");
    EXPECT_FLOAT_EQ(text.width(), 20);
}

TEST_F(TextTest, AFontBorrowsTheGlyphsThatItLacks) {
    Fonts& fonts = display.fonts();
    fonts.substitute("brush.ttf", {"KouzanBrushFontGyousyo"});
    const Typeface* system = fonts.glyph("", U'許').typeface;
    ASSERT_NE(system, nullptr);
    EXPECT_NE(fonts.glyph("brush.ttf", U'許').typeface, system);
    EXPECT_EQ(fonts.glyph("brush.ttf", U'褚').typeface, system);
    EXPECT_EQ(fonts.glyph("unknown.ttf", U'許').typeface, system);
    EXPECT_NE(fonts.glyph("brush.ttf", U'א').typeface, nullptr);
}

} // namespace

} // namespace morvane::testing
