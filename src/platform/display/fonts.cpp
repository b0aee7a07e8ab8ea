#include "platform/display/fonts.hpp"

#include "platform/core/files.hpp"

#include <fontconfig/fontconfig.h>

namespace morvane {

namespace {

constexpr const char* SystemPattern = "Klee One:semibold:lang=ja";
constexpr float SystemThickening = 0.018F;
// Digits and Latin letters have few strokes, so they can take more, and need it to stand beside kanji.
constexpr float LatinThickeningFactor = 1.5F;
constexpr float UnknownAdvance = 0.5F;

// Japanese fonts give these a digit's width, which tears a number in two.
constexpr std::u32string_view NarrowMarks = U".,:";
constexpr float NarrowMarkMargin = 0.07F;

using Pattern = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;

// The file of the installed font that fits best; given a character, the best of those that have it.
std::string matchInstalled(const std::string& description, char32_t character = 0) {
    const Pattern wanted(FcNameParse(reinterpret_cast<const FcChar8*>(description.c_str())),
                         FcPatternDestroy);
    if (!wanted)
        return {};
    if (character != 0) {
        FcCharSet* characters = FcCharSetCreate();
        FcCharSetAddChar(characters, character);
        FcPatternAddCharSet(wanted.get(), FC_CHARSET, characters);
        FcCharSetDestroy(characters);
    }
    FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());
    FcResult result = FcResultNoMatch;
    const Pattern match(FcFontMatch(nullptr, wanted.get(), &result), FcPatternDestroy);
    FcChar8* file = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch)
        return {};
    return reinterpret_cast<const char*>(file);
}

std::optional<Glyph> glyphOf(const Typeface* typeface, char32_t character, float thickening) {
    const auto metrics = typeface ? typeface->measure(character) : std::nullopt;
    if (!metrics)
        return std::nullopt;
    if (character <= U'~')
        thickening *= LatinThickeningFactor;
    Glyph glyph{typeface, character, metrics->advance, 0, thickening};
    const float narrow = metrics->inkRight - metrics->inkLeft + 2 * NarrowMarkMargin;
    if (NarrowMarks.find(character) != NarrowMarks.npos && narrow < glyph.advance) {
        glyph.advance = narrow;
        glyph.shift = NarrowMarkMargin - metrics->inkLeft;
    }
    return glyph;
}

} // namespace

void Fonts::substitute(const std::string& font, FontSubstitute substitute) {
    substitutes_[font] = std::move(substitute);
}

const Glyph& Fonts::glyph(const std::string& font, char32_t character) {
    Font& resolved = resolve(font);
    const auto [found, isNew] = resolved.glyphs.try_emplace(character);
    if (isNew && character >= U' ')
        found->second = find(resolved, character);
    return found->second;
}

Fonts::Font& Fonts::resolve(const std::string& name) {
    const auto [found, isNew] = fonts_.try_emplace(name);
    Font& font = found->second;
    if (!isNew)
        return font;
    font.typeface = name.empty() ? nullptr : open(files_.pathOf("res/" + name, Folder::Resource));
    if (font.typeface)
        return font;
    const auto listed = substitutes_.find(name);
    const FontSubstitute substitute =
        listed != substitutes_.end() ? listed->second : FontSubstitute{SystemPattern, SystemThickening};
    font.typeface = open(matchInstalled(substitute.pattern));
    font.thickening = substitute.thickening;
    return font;
}

// A borrowed glyph is thickened like its neighbours.
Glyph Fonts::find(const Font& font, char32_t character) {
    auto glyph = glyphOf(font.typeface, character, font.thickening);
    if (!glyph)
        glyph = glyphOf(open(matchInstalled(SystemPattern, character)), character, font.thickening);
    return glyph.value_or(Glyph{.advance = UnknownAdvance});
}

const Typeface* Fonts::open(const std::string& path) {
    const auto [found, isNew] = typefaces_.try_emplace(path);
    if (isNew)
        found->second = Typeface::open(path);
    return found->second.get();
}

} // namespace morvane
