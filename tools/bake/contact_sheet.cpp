/*
 * Arranges sprites in rows of captioned cells and paints them onto one image. The positions of all
 * cells are worked out first, because the sheet's size follows from them, and only then is
 * anything drawn. Layout and painting ask the same function for the scale, so they agree on how
 * large a picture becomes.
 */
#include "contact_sheet.hpp"

#include <algorithm>
#include <vector>

namespace morvane::bake {
namespace {

constexpr int sheetWidth = 1700;
constexpr double largestSide = 400;
constexpr int narrowestCell = 84;
constexpr int margin = 8;
constexpr int captionHeight = 16;

// Never enlarges: 800 by 200 gives 0.5, while 100 by 50 would give 4 and is held at 1.
double scaleFor(Size size) {
    return std::min(1.0, largestSide / std::max(size.width, size.height));
}

std::vector<Rect> layOut(std::span<const Sprite> sprites) {
    std::vector<Rect> cells;
    int x = margin, y = margin, bottom = 0;
    for (const Sprite& sprite : sprites) {
        const double scale = scaleFor(sprite.area.size);
        const Size size{std::max(narrowestCell, static_cast<int>(sprite.area.size.width * scale)),
                        static_cast<int>(sprite.area.size.height * scale) + captionHeight};
        // Cells 400 wide start at 8, 416, 824 and 1232. A fifth at 1640 would pass 1700, so it
        // opens a new row under the lowest edge so far.
        if (x + size.width + margin > sheetWidth) {
            x = margin;
            y = bottom + margin;
        }
        cells.push_back({x, y, size});
        x += size.width + margin;
        bottom = std::max(bottom, y + size.height);
    }
    return cells;
}

void paintCell(cairo_t* brush, const Rect& cell, const std::string& caption, const Sprite& sprite) {
    cairo_save(brush);
    cairo_translate(brush, cell.x, cell.y);
    cairo_rectangle(brush, 0, 0, cell.size.width, cell.size.height);
    // Cuts a long caption off at the cell's edge, so it cannot run into its neighbour.
    cairo_clip(brush);
    cairo_set_source_rgb(brush, 1, 1, 1);
    cairo_move_to(brush, 0, cell.size.height - 3);
    cairo_show_text(brush, caption.c_str());
    // Scaling starts only after the caption is drawn, which keeps the lettering the same size in
    // every cell.
    const double scale = scaleFor(sprite.area.size);
    cairo_scale(brush, scale, scale);
    cairo_set_source_surface(brush, sprite.image.surface(), 0, 0);
    cairo_paint(brush);
    cairo_restore(brush);
}

} // namespace

Image makeContactSheet(std::span<const Source* const> sources, std::span<const Sprite> sprites) {
    const std::vector<Rect> cells = layOut(sprites);
    // With no sprites this stays as it is and yields an empty sheet of 8 by 8.
    Size size{margin, margin};
    for (const Rect& cell : cells)
        size = {std::max(size.width, cell.x + cell.size.width + margin),
                std::max(size.height, cell.y + cell.size.height + margin)};

    Image sheet(size);
    const Painter brush = sheet.painter();
    cairo_set_source_rgb(brush.get(), 0.36, 0.35,
                         0.39); // Both ink outlines and white glows show on this grey.
    cairo_paint(brush.get());
    cairo_select_font_face(brush.get(), "Klee One", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(brush.get(), 11);
    // The two spans are matched by index, so `sources` needs at least as many entries as
    // `sprites`, in the same order.
    for (std::size_t i = 0; i < cells.size(); ++i)
        paintCell(brush.get(), cells[i], sources[i]->name, sprites[i]);
    return sheet;
}

} // namespace morvane::bake
