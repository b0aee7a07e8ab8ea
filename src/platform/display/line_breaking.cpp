/*
 * Decodes UTF-8 into code points and cuts them into lines. `breakLines` walks the text and asks
 * `findLineEnd` for each stop, which adds up the advances and falls back to the last place that
 * `canBreakBetween` allowed. Lines are index ranges into the text, so text and advances must match
 * entry for entry.
 */
#include "platform/display/line_breaking.hpp"

#include <bit>
#include <numeric>

namespace morvane {

namespace {

constexpr std::u32string_view NeverFirst = U"、。，．・：；？！゛゜ヽヾゝゞ々ー〜～…‥）〕］｝〉》」』】”’％"
                                           U"ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ,.:;?!)]}% ";
constexpr std::u32string_view NeverLast = U"（〔［｛〈《「『【“‘([{";
constexpr char32_t Replacement = U'\uFFFD';
// A line that fits exactly must not break over a rounding error.
constexpr float Tolerance = 0.01F;

bool isWordCharacter(char32_t character) {
    constexpr char32_t EndOfLatin = 0x250;
    return character > U' ' && character < EndOfLatin;
}

bool canBreakBetween(char32_t before, char32_t after) {
    if (NeverFirst.find(after) != NeverFirst.npos || NeverLast.find(before) != NeverLast.npos)
        return false;
    return !isWordCharacter(before) || !isWordCharacter(after);
}

// Where the line that starts at `begin` ends. It holds at least one character, and spaces may overhang.
std::size_t findLineEnd(std::u32string_view text, std::span<const float> advances, std::size_t begin,
                        float width) {
    std::size_t lastBreak = begin;
    float filled = 0;
    for (std::size_t i = begin; i < text.size(); ++i) {
        if (text[i] == U'\n')
            return i;
        // Noted before the width is checked, so the character that overflows can itself start the
        // next line. With advances of 10 and a width of 30, "ab cd" overflows at "c" and breaks
        // right there, at index 3.
        if (i > begin && canBreakBetween(text[i - 1], text[i]))
            lastBreak = i;
        filled += advances[i];
        if (width > 0 && filled > width + Tolerance && i > begin && text[i] != U' ')
            return lastBreak > begin ? lastBreak : i;
    }
    return text.size();
}

} // namespace

std::u32string decodeUtf8(std::string_view text) {
    std::u32string characters;
    while (!text.empty()) {
        const auto lead = static_cast<unsigned char>(text.front());
        // The count of leading ones is 0 for ASCII, 2 to 4 for a lead byte and 1 for a stray
        // continuation byte. For C3 A9 it is 2: C3 leaves 3, and 3 << 6 | 29 hex gives U+00E9.
        const auto length = static_cast<std::size_t>(std::countl_one(lead));
        char32_t character = lead & (0x7FU >> length);
        std::size_t used = 1;
        for (; used < length && used < text.size() && (text[used] & 0xC0) == 0x80; ++used)
            character = character << 6 | (text[used] & 0x3F);
        const bool isSound = length == 0 || (length >= 2 && length <= 4 && used == length);
        characters += isSound ? character : Replacement;
        // At least one byte is used, so the loop moves on; after a broken sequence, decoding
        // resumes at the byte that broke it.
        text.remove_prefix(used);
    }
    return characters;
}

std::vector<TextLine> breakLines(std::u32string_view text, std::span<const float> advances, float width) {
    std::vector<TextLine> lines;
    for (std::size_t begin = 0;;) {
        const std::size_t stop = findLineEnd(text, advances, begin, width);
        const bool isWrapped = stop < text.size() && text[stop] != U'\n';
        std::size_t end = stop;
        while (isWrapped && end > begin && text[end - 1] == U' ')
            --end;
        const auto own = advances.subspan(begin, end - begin);
        lines.push_back({begin, end, std::accumulate(own.begin(), own.end(), 0.0F)});
        // Checked after the line is added, so an empty text gives one empty line, and a text that
        // ends in a line break gives an empty last line.
        if (stop == text.size())
            return lines;
        begin = isWrapped ? stop : stop + 1;
    }
}

} // namespace morvane
