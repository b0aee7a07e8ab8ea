/*
 * Opens a font through FreeType, then measures characters in the font's own units or renders them
 * at a given pixel size. Both ways load into the face's one glyph slot, so each call overwrites
 * the glyph of the one before, although the methods are const; what is needed from the slot is
 * copied out before they return.
 */
#include "platform/display/typeface.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>

namespace morvane {

namespace {

// The font library counts in sixty-fourths of a pixel.
FT_Pos toFixed(float pixels) {
    return std::lround(pixels * 64);
}

bool isSpace(char32_t character) {
    return character == U' ' || character == U'\u00A0' || character == U'\u3000';
}

} // namespace

std::unique_ptr<Typeface> Typeface::open(const std::string& path) {
    std::unique_ptr<Typeface> typeface(new Typeface);
    // Each step runs only if the one before succeeded. On failure the destructor releases what was
    // opened.
    if (FT_Init_FreeType(&typeface->library_) != 0 ||
        FT_New_Face(typeface->library_, path.c_str(), 0, &typeface->face_) != 0 ||
        !FT_IS_SCALABLE(typeface->face_))
        return nullptr;
    return typeface;
}

Typeface::~Typeface() {
    FT_Done_FreeType(library_); // and with it the face
}

std::optional<Typeface::Metrics> Typeface::measure(char32_t character) const {
    const FT_UInt index = FT_Get_Char_Index(face_, character);
    // Index 0 means that the font has no such character.
    if (index == 0 || FT_Load_Glyph(face_, index, FT_LOAD_NO_SCALE) != 0)
        return std::nullopt;
    // Brush fonts list characters that nobody has drawn.
    if (face_->glyph->outline.n_points == 0 && !isSpace(character))
        return std::nullopt;
    const FT_Glyph_Metrics& metrics = face_->glyph->metrics;
    const auto inEms = [&](FT_Pos units) {
        return static_cast<float>(units) / static_cast<float>(face_->units_per_EM);
    };
    // At 1000 units to the em, a bearing of 50 and a width of 400 put the ink from 0.05 to 0.45.
    return Metrics{inEms(metrics.horiAdvance), inEms(metrics.horiBearingX),
                   inEms(metrics.horiBearingX + metrics.width)};
}

GlyphBitmap Typeface::render(char32_t character, float size, float thickening) const {
    // With both resolutions 0, FreeType assumes 72 dpi, where a point is a pixel. Embedded bitmaps
    // are refused because the thickening needs an outline.
    if (FT_Set_Char_Size(face_, 0, toFixed(size), 0, 0) != 0 ||
        FT_Load_Char(face_, character, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
        return {};
    FT_GlyphSlot slot = face_->glyph;
    // An outline thickens up and to the right only, so it is moved back by half.
    const FT_Pos strength = toFixed(thickening * size);
    FT_Outline_Embolden(&slot->outline, strength);
    FT_Outline_Translate(&slot->outline, -strength / 2, -strength / 2);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
        return {};

    const FT_Bitmap& bitmap = slot->bitmap;
    // FreeType counts the top upwards from the baseline, so the sign is turned.
    GlyphBitmap glyph{slot->bitmap_left, -slot->bitmap_top, static_cast<int>(bitmap.width),
                      static_cast<int>(bitmap.rows)};
    // Copied row by row, because the pitch may be greater than the width.
    for (int y = 0; y < glyph.height; ++y)
        std::copy_n(bitmap.buffer + y * bitmap.pitch, glyph.width, std::back_inserter(glyph.coverage));
    return glyph;
}

} // namespace morvane
