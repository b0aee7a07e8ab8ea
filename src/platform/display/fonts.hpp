#pragma once

#include "platform/display/typeface.hpp"

#include <map>
#include <unordered_map>

namespace morvane {

class Files;

// One character as a font draws it. Lengths are in ems.
struct Glyph {
    const Typeface* typeface = nullptr; // null when there is nothing to draw
    char32_t character = 0;
    float advance = 0;
    float shift = 0; // to the right of the pen
    float thickening = 0;
};

// An installed font that stands in for a font file that the game does not ship.
struct FontSubstitute {
    std::string pattern; // as fontconfig reads it
    float thickening = 0;
};

// Finds the glyph for a character. A font is the file of its name in "res/"; failing that its substitute, and
// failing that the system font. A character that it lacks comes from the system font, or from any that has
// it.
class Fonts {
public:
    explicit Fonts(const Files& files) : files_(files) {}

    // Before the font's first use.
    void substitute(const std::string& font, FontSubstitute substitute);
    // The reference stays good, so its address identifies the glyph.
    const Glyph& glyph(const std::string& font, char32_t character);

private:
    struct Font {
        const Typeface* typeface = nullptr;
        float thickening = 0;
        std::unordered_map<char32_t, Glyph> glyphs;
    };

    Font& resolve(const std::string& name);
    Glyph find(const Font& font, char32_t character);
    const Typeface* open(const std::string& path);

    const Files& files_;
    std::map<std::string, FontSubstitute> substitutes_;
    std::map<std::string, Font> fonts_;
    std::map<std::string, std::unique_ptr<Typeface>> typefaces_;
};

} // namespace morvane
