#pragma once

#include <span>
#include <string>
#include <vector>

namespace morvane {

// A byte that is not part of a sound sequence becomes U+FFFD.
std::u32string decodeUtf8(std::string_view text);

// The characters from `begin` up to `end`, without the line break or the spaces that ended the line.
struct TextLine {
    std::size_t begin;
    std::size_t end;
    float width;
};

// Breaks a text at its line breaks and, given a `width` above 0, wherever it would grow wider. Lines break as
// Japanese is set: closing marks and small kana start no line, opening marks end none, and Latin words and
// numbers stay whole, unless the line has no other place to break. `advances` has one entry per character.
std::vector<TextLine> breakLines(std::u32string_view text, std::span<const float> advances, float width);

} // namespace morvane
