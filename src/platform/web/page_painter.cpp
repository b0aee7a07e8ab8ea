/*
 * Records a page as a flat list of paints while the layout engine believes that it is drawing.
 * During layout the engine makes fonts, measures text and pictures, and names the stylesheets and
 * pictures that it wants. `paint()` then has the document drawn, and each drawing call passes
 * through `add()`, or joins an earlier paint through `extend()`. A stack of clips is shared by
 * these calls, and its top is stamped on what `add()` keeps. Fonts are known by number, so the
 * painter that served the layout must also do the painting.
 */
#include "platform/web/page_painter.hpp"

#include "platform/display/fonts.hpp"
#include "platform/display/line_breaking.hpp"
#include "platform/web/url.hpp"

#include <cmath>

namespace morvane {

namespace {

using Kind = Page::Paint::Kind;

// The game has to build and draw whatever comes out, so a page is cut off at these.
constexpr std::size_t MaxPaints = 3000;
constexpr std::size_t MaxRunBytes = 512;
constexpr int MaxFontSize = 400;

// In ems, as the display sets its text.
constexpr float LineHeight = 1.2F;
constexpr float Baseline = 0.98F;

// The engine's alpha runs from 0 to 255 and becomes a factor from 0 to 1, so that 51 gives 0.2.
Color colorOf(const litehtml::web_color& color) {
    return Color::bytes(color.red, color.green, color.blue) *
           Color::gray(1, static_cast<float>(color.alpha) / 255);
}

// Where two boxes do not meet, the result is inside out rather than empty: 0 to 10 and 20 to 30
// give left 20 and right 10. Its width is then negative, which is why `add()` asks for a width and
// height above zero.
Rect shared(const Rect& a, const Rect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

// A page can ask for one of the game's fonts by its file's name. Every other family is the system font.
std::string fontFileOf(std::string family) {
    // Only the first family of the list counts, so `"title.ttf", serif` gives title.ttf. A name
    // with a slash is refused, which keeps a page from naming a path.
    family = family.substr(0, family.find(','));
    std::erase_if(family, [](char letter) { return letter == '"' || letter == '\''; });
    return family.ends_with(".ttf") && family.find('/') == family.npos ? family : "";
}

// The engine hands over a word, or one Japanese character, at a time. Those that follow each other on a line
// become one paint.
bool extend(std::vector<Page::Paint>& paints, const Page::Paint& next) {
    if (paints.empty())
        return false;
    Page::Paint& last = paints.back();
    // The edges must meet exactly: a word from 10 to 40 and one from 40 to 55 become one run from
    // 10 to 55, while a gap of one pixel starts a new paint. Joining needs no new paint, so it is
    // not held up by `MaxPaints`.
    if (last.kind != next.kind || last.box.top != next.box.top || last.box.right != next.box.left ||
        last.color != next.color || last.size != next.size || last.font != next.font ||
        last.content.size() + next.content.size() > MaxRunBytes)
        return false;
    last.box.right = next.box.right;
    last.content += next.content;
    return true;
}

} // namespace

Rect rectOf(const litehtml::position& place) {
    return Rect::at({static_cast<float>(place.x), static_cast<float>(place.y)},
                    {static_cast<float>(place.width), static_cast<float>(place.height)});
}

// The page's height must be set before this, since the lowest clip, which the others are cut to,
// is made from it.
void PagePainter::paint(litehtml::document& document) {
    clips_ = {{0, 0, source_.viewport.width, page_.height}};
    document.draw(0, 0, 0, nullptr);
    // Underlines come after all the rest, as one put between two words would keep `extend()` from
    // joining them. `add()` stamps the clip on top of the stack, so the clip that was in force at
    // the word is put back for each.
    for (Page::Paint& underline : underlines_) {
        clips_ = {underline.clip};
        add(std::move(underline));
    }
}

std::string PagePainter::resolve(const char* reference, const char* base) const {
    return resolveUrl(base && *base ? base : base_, reference ? reference : "");
}

PagePainter::Id PagePainter::create_font(const char* family, int size, int, litehtml::font_style,
                                         unsigned decoration, litehtml::font_metrics* metrics) {
    // The size is clamped before it is stored, so measuring and drawing work with the same one. At
    // size 20 the height is 24, the ascent 19.6 rounded to 20, the descent 4 and the x-height 10.
    const auto em = static_cast<float>(std::clamp(size, 1, MaxFontSize));
    made_.push_back({fontFileOf(family), em, (decoration & litehtml::font_decoration_underline) != 0});
    if (metrics) {
        metrics->height = static_cast<int>(std::lround(LineHeight * em));
        metrics->ascent = static_cast<int>(std::lround(Baseline * em));
        // Taken as the remainder, so that ascent and descent add up to the height however the two
        // were rounded.
        metrics->descent = metrics->height - metrics->ascent;
        metrics->x_height = static_cast<int>(em / 2);
    }
    // The number is the font's place in `made_` plus one, and whoever looks it up takes the one
    // off again. Zero thus stands for no font.
    return made_.size();
}

int PagePainter::text_width(const char* text, Id font) {
    const Font& used = made_.at(font - 1);
    float ems = 0;
    for (const char32_t character : decodeUtf8(text))
        ems += fonts_.glyph(used.file, character).advance;
    // Rounded once for the whole text, as rounding each letter would let the errors add up along a
    // word.
    return static_cast<int>(std::lround(ems * used.size));
}

void PagePainter::draw_text(Id, const char* text, Id font, litehtml::web_color color,
                            const litehtml::position& place) {
    const Font& used = made_.at(font - 1);
    const Rect box = rectOf(place);
    const std::string shown(std::string_view(text).substr(0, MaxRunBytes));
    // Text that the budget refuses gets no underline either. A refusal spends nothing, so shorter
    // or smaller text that follows may still be drawn.
    if (!budget_.spend(shown, used.size))
        return;
    const Page::Paint word{Kind::Text, box, clips_.back(), colorOf(color), 0, used.size, shown, used.file};
    // The last paint is tried first, and the word goes through `add()` only if it cannot join.
    if (!extend(page_.paints, word))
        add(word);
    if (!used.isUnderlined)
        return;
    // The line lies 0.12 em below the baseline, on a whole pixel and one pixel high. For a box at
    // 100 and size 24 that is 100 + 26.4, rounded to 126.
    const float top = std::round(box.top + (Baseline + 0.12F) * used.size);
    const Page::Paint line{Kind::Fill, {box.left, top, box.right, top + 1}, word.clip, word.color};
    if (!extend(underlines_, line))
        underlines_.push_back(line);
}

void PagePainter::draw_list_marker(Id, const litehtml::list_marker& marker) {
    const Rect box = rectOf(marker.pos);
    // Half the width as the radius makes a disc of a square box; the other marker styles that
    // reach this are drawn as discs too.
    const float radius = marker.marker_type == litehtml::list_style_type_square ? 0 : box.width() / 2;
    add({.box = box, .color = colorOf(marker.color), .radius = radius});
}

void PagePainter::draw_background(Id, const litehtml::background_paint& background) {
    // The root's background covers the whole page.
    const Rect box = background.is_root ? clips_.front() : rectOf(background.clip_box);
    // The colour goes in before the tiles, so that it lies beneath them. One radius, that of the
    // top left corner, serves for all four.
    add({.box = box,
         .color = colorOf(background.color),
         .radius = static_cast<float>(background.border_radius.top_left_x)});
    // Tiles may begin before the box and end after it, so they are cut to it. The clip must come
    // off again afterwards, or it would hold for what is drawn next.
    clips_.push_back(shared(clips_.back(), box));
    tile(background);
    clips_.pop_back();
}

void PagePainter::tile(const litehtml::background_paint& background) {
    const std::string url = resolve(background.image.c_str(), background.baseurl.c_str());
    const Rect first = rectOf({background.position_x, background.position_y, background.image_size.width,
                               background.image_size.height});
    // A picture that has not been kept yet has no size and is left out. Tiles under one pixel are
    // refused too, since their size is divided by below and is the step of the loops.
    if (background.image.empty() || !source_.pictures.sizeOf(url) || first.width() < 1 || first.height() < 1)
        return;

    using enum litehtml::background_repeat;
    const Rect& clip = clips_.back();
    Rect area = first;
    if (background.repeat == background_repeat_repeat || background.repeat == background_repeat_repeat_x) {
        // Steps back by whole tiles until the clip's edge is covered, which keeps the pattern in
        // place. With the first tile at 50, a width of 20 and the clip at 0, it goes back three
        // tiles to -10. A tile that starts left of the clip is moved forward in the same way.
        area.left -= std::ceil((first.left - clip.left) / first.width()) * first.width();
        area.right = clip.right;
    }
    if (background.repeat == background_repeat_repeat || background.repeat == background_repeat_repeat_y) {
        area.top -= std::ceil((first.top - clip.top) / first.height()) * first.height();
        area.bottom = clip.bottom;
    }
    // Tiny tiles must not use up the paints that the text above them needs.
    std::size_t tiles = MaxPaints / 4;
    // Without repetition the area is the first tile itself, so the loops run once. The count also
    // falls for tiles that `add()` drops as unseen, which bounds the work as well as the paints.
    for (float y = area.top; y < area.bottom && tiles > 0; y += first.height()) {
        for (float x = area.left; x < area.right && tiles > 0; x += first.width(), --tiles)
            add({.kind = Kind::Picture,
                 .box = Rect::at({x, y}, {first.width(), first.height()}),
                 .content = url});
    }
}

void PagePainter::draw_borders(Id, const litehtml::borders& borders, const litehtml::position& place, bool) {
    const auto widthOf = [](const litehtml::border& border) {
        // The engine lists the styles none and hidden before the visible ones, so a border of
        // either kind has no width here.
        return border.style > litehtml::border_style_hidden ? static_cast<float>(border.width) : 0;
    };
    const Rect box = rectOf(place);
    const Rect inner{box.left + widthOf(borders.left), box.top + widthOf(borders.top),
                     box.right - widthOf(borders.right), box.bottom - widthOf(borders.bottom)};
    // A rounded border is one outline, in the colour and width of the top side. It takes a left
    // and a top border to count as such; otherwise the sides are drawn one by one with square
    // corners.
    if (const auto radius = static_cast<float>(borders.radius.top_left_x);
        radius > 0 && inner.left > box.left && inner.top > box.top)
        return add({Kind::Outline, box, {}, colorOf(borders.top.color), radius, widthOf(borders.top)});
    // Top and bottom run the full width, and left and right fill the height between them. No
    // corner is painted twice, which would show in a translucent colour. A side without width
    // makes an empty box, which `add()` drops.
    add({.box = {box.left, box.top, box.right, inner.top}, .color = colorOf(borders.top.color)});
    add({.box = {box.left, inner.bottom, box.right, box.bottom}, .color = colorOf(borders.bottom.color)});
    add({.box = {box.left, inner.top, inner.left, inner.bottom}, .color = colorOf(borders.left.color)});
    add({.box = {inner.right, inner.top, box.right, inner.bottom}, .color = colorOf(borders.right.color)});
}

void PagePainter::set_clip(const litehtml::position& place, const litehtml::border_radiuses&, bool, bool) {
    // Cut to the clip around it, so a nested clip can shrink what is seen but not widen it.
    // Rounded corners are ignored.
    clips_.push_back(shared(clips_.back(), rectOf(place)));
}

void PagePainter::load_image(const char* url, const char* base, bool) {
    if (url && *url)
        page_.pictures.insert(resolve(url, base));
}

void PagePainter::get_image_size(const char* url, const char* base, litehtml::size& size) {
    // A picture that is not there yet measures 0 by 0. One that was let go still has its size, so
    // the layout does not shift.
    const Size picture = source_.pictures.sizeOf(resolve(url, base)).value_or(Size{});
    size.width = static_cast<int>(picture.width);
    size.height = static_cast<int>(picture.height);
}

void PagePainter::import_css(std::string& text, const std::string& url, std::string& base) {
    // The engine gets the stylesheet's own URL back as the base, against which the references
    // inside it are then resolved.
    base = resolve(url.c_str(), base.c_str());
    // Each counts once, which also ends a circle of imports.
    const bool isNew = page_.stylesheets.insert(base).second;
    // The sheet has been noted in the page by now, so a missing one can be fetched; until then the
    // text stays as it came. If a.css imports b.css and that imports a.css, the second a.css adds
    // nothing.
    if (const auto found = source_.stylesheets.find(base); isNew && found != source_.stylesheets.end())
        text = found->second;
}

void PagePainter::set_base_url(const char* url) {
    // Resolved against the page's URL and not against an earlier base. A null `url` leads back to
    // the page's URL, without its fragment.
    base_ = resolve(url, source_.url.c_str());
}

void PagePainter::get_client_rect(litehtml::position& client) const {
    client = litehtml::position(0, 0, static_cast<int>(source_.viewport.width),
                                static_cast<int>(source_.viewport.height));
}

void PagePainter::get_media_features(litehtml::media_features& media) const {
    media.type = litehtml::media_type_screen;
    // Media queries see the size of the view as that of the device too, not the size of the
    // screen.
    media.width = media.device_width = static_cast<int>(source_.viewport.width);
    media.height = media.device_height = static_cast<int>(source_.viewport.height);
    media.color = 8;
    media.resolution = 96;
}

void PagePainter::add(Page::Paint paint) {
    // Overwrites whatever clip the caller gave, so a paint meant for another clip needs that one
    // on the stack first.
    paint.clip = clips_.back();
    const Rect seen = shared(paint.box, paint.clip);
    if (paint.color.a > 0 && seen.width() > 0 && seen.height() > 0 && page_.paints.size() < MaxPaints)
        page_.paints.push_back(std::move(paint));
}

} // namespace morvane
