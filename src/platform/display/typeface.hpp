#pragma once

#include "platform/display/glyph_bitmap.hpp"

#include <memory>
#include <optional>
#include <string>

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace morvane {

// One font file: which characters it has, how wide they are, and their pictures. Lengths are in ems unless
// they say otherwise. Nothing is hinted, so a text has the same proportions at every size.
class Typeface {
public:
    struct Metrics {
        float advance;
        // How far right of the pen the ink begins and ends.
        float inkLeft;
        float inkRight;
    };

    // Null if the file is not a scalable font.
    static std::unique_ptr<Typeface> open(const std::string& path);

    Typeface(const Typeface&) = delete;
    Typeface& operator=(const Typeface&) = delete;
    ~Typeface();

    // Nothing for a character that the font lacks.
    std::optional<Metrics> measure(char32_t character) const;
    // `size` is the em in pixels, and `thickening` is added to the width of every stroke.
    GlyphBitmap render(char32_t character, float size, float thickening) const;

private:
    Typeface() = default;

    FT_LibraryRec_* library_ = nullptr;
    FT_FaceRec_* face_ = nullptr;
};

} // namespace morvane
