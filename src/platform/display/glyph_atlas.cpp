#include "platform/display/glyph_atlas.hpp"

#include "platform/display/fonts.hpp"

#include <algorithm>

namespace morvane {

namespace {

constexpr int Side = 2048;
constexpr int ShelfStep = 8;

// A clear pixel all round lets a scaled glyph fade out at its rim, and keeps its neighbours out of it.
GlyphBitmap withMargin(const GlyphBitmap& bitmap) {
    GlyphBitmap result{bitmap.left - 1, bitmap.top - 1, bitmap.width + 2, bitmap.height + 2};
    result.coverage.resize(static_cast<std::size_t>(result.width) * result.height);
    for (int y = 0; y < bitmap.height; ++y)
        std::copy_n(&bitmap.coverage[y * bitmap.width], bitmap.width,
                    &result.coverage[(y + 1) * result.width + 1]);
    return result;
}

Rect rectOf(int left, int top, const GlyphBitmap& bitmap, float unit) {
    const auto scaled = [&](int pixels) { return static_cast<float>(pixels) / unit; };
    return Rect::at({scaled(left), scaled(top)}, {scaled(bitmap.width), scaled(bitmap.height)});
}

} // namespace

GlyphAtlas::Picture GlyphAtlas::picture(Canvas& canvas, const Glyph& glyph, float size, float edge) {
    const Key key{&glyph, size, edge};
    if (const auto found = pictures_.find(key); found != pictures_.end())
        return found->second;
    if (!glyph.typeface)
        return {};
    GlyphBitmap bitmap = glyph.typeface->render(glyph.character, size, glyph.thickening);
    if (edge > 0)
        bitmap = grown(bitmap, edge);
    const Picture stored = bitmap.coverage.empty() ? Picture() : store(canvas, withMargin(bitmap));
    pictures_.emplace(key, stored);
    return stored;
}

GlyphAtlas::Shelf* GlyphAtlas::findShelf(int width, int height) {
    height = (height + ShelfStep - 1) / ShelfStep * ShelfStep;
    for (Shelf& shelf : shelves_) {
        if (shelf.height == height && shelf.filled + width <= Side)
            return &shelf;
    }
    const int top = shelves_.empty() ? 0 : shelves_.back().top + shelves_.back().height;
    return top + height <= Side && width <= Side ? &shelves_.emplace_back(Shelf{top, height, 0}) : nullptr;
}

GlyphAtlas::Picture GlyphAtlas::store(Canvas& canvas, const GlyphBitmap& bitmap) {
    if (!texture_)
        texture_ = graphics_.create(Side, Side, PixelFormat::Coverage);
    Shelf* shelf = findShelf(bitmap.width, bitmap.height);
    if (!shelf) {
        canvas.flush();
        shelves_.clear();
        pictures_.clear();
        shelf = findShelf(bitmap.width, bitmap.height);
    }
    if (!shelf)
        return {};
    const int left = shelf->filled;
    shelf->filled += bitmap.width;
    texture_->update(left, shelf->top, bitmap.width, bitmap.height, bitmap.coverage);
    return {rectOf(bitmap.left, bitmap.top, bitmap, 1), rectOf(left, shelf->top, bitmap, Side)};
}

} // namespace morvane
