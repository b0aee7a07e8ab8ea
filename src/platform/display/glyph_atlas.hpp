#pragma once

#include "platform/display/canvas.hpp"
#include "platform/display/glyph_bitmap.hpp"

#include <map>

namespace morvane {

struct Glyph;

// The pictures of the glyphs being drawn, in one texture, so that all text shares a batch. It never grows:
// when it is full it starts again, and the glyphs still in use come back as they are drawn.
class GlyphAtlas {
public:
    // In pixels. Larger text is stretched from this size.
    static constexpr float LargestSize = 256;

    struct Picture {
        Rect box; // in pixels from the pen; empty if there is nothing to draw
        Rect uv;
    };

    explicit GlyphAtlas(Graphics& graphics) : graphics_(graphics) {}

    // The glyph with an em of `size` pixels, grown by `edge` pixels. It must be drawn on `canvas` before the
    // next one is asked for.
    Picture picture(Canvas& canvas, const Glyph& glyph, float size, float edge);
    const Texture* texture() const { return texture_.get(); }

private:
    struct Key {
        const Glyph* glyph;
        float size;
        float edge;
        // NOLINTNEXTLINE(modernize-use-nullptr): the check sees a zero in the comparison of the pointers
        friend auto operator<=>(const Key&, const Key&) = default;
    };

    // A row of pictures of about the same height.
    struct Shelf {
        int top;
        int height;
        int filled;
    };

    Shelf* findShelf(int width, int height);
    Picture store(Canvas& canvas, const GlyphBitmap& bitmap);

    Graphics& graphics_;
    std::shared_ptr<Texture> texture_;
    std::vector<Shelf> shelves_;
    std::map<Key, Picture> pictures_;
};

} // namespace morvane
