/*
 * Declares the host that the layout engine calls while it lays out and draws a page. The private
 * overrides are reached through the engine's base class, while `paint()` and `resolve()` are for
 * our own callers. Fonts, clips and the text budget build up inside the painter, and what it finds
 * out goes into the page that it was given. It holds the source, the fonts and the page by
 * reference, so they must outlive it.
 */
#pragma once

#include "platform/web/page_layout.hpp"
#include "platform/web/text_budget.hpp"

#include <litehtml/litehtml.h>

namespace morvane {

// The engine gives a corner and a size, and a `Rect` has edges: x 10 with width 30 becomes left 10
// and right 40.
Rect rectOf(const litehtml::position& place);

// What the layout engine asks of its host. It measures with the game's fonts, and in place of drawing and
// fetching it notes in the page what is to be drawn and fetched.
class PagePainter final : public litehtml::document_container {
public:
    PagePainter(const PageSource& source, Fonts& fonts, Page& page)
        : source_(source), fonts_(fonts), page_(page), base_(source.url) {}
    virtual ~PagePainter() = default;

    void paint(litehtml::document& document);
    // Against the stylesheet at `base`, or else the page.
    std::string resolve(const char* reference, const char* base = nullptr) const;

private:
    using Id = litehtml::uint_ptr;

    // What `create_font()` settled for one number; measuring and drawing both read it.
    struct Font {
        std::string file;
        float size;
        bool isUnderlined;
    };

    // Weight and style are not used, so bold and italic text gets the same letters and widths as
    // plain text. Of the decorations, the underline counts.
    Id create_font(const char* family, int size, int weight, litehtml::font_style style, unsigned decoration,
                   litehtml::font_metrics* metrics) override;
    int text_width(const char* text, Id font) override;
    void draw_text(Id, const char* text, Id font, litehtml::web_color color,
                   const litehtml::position& place) override;
    void draw_list_marker(Id, const litehtml::list_marker& marker) override;
    void draw_background(Id, const litehtml::background_paint& background) override;
    void draw_borders(Id, const litehtml::borders& borders, const litehtml::position& place, bool) override;
    void set_clip(const litehtml::position& place, const litehtml::border_radiuses&, bool, bool) override;
    // Undoes one `set_clip()`. The rectangle that `paint()` puts at the bottom must stay, as the
    // drawing calls read the top without asking whether there is one.
    void del_clip() override { clips_.pop_back(); }

    void load_image(const char* url, const char* base, bool) override;
    void get_image_size(const char* url, const char* base, litehtml::size& size) override;
    void import_css(std::string& text, const std::string& url, std::string& base) override;
    void set_base_url(const char* url) override;

    void get_client_rect(litehtml::position& client) const override;
    void get_media_features(litehtml::media_features& media) const override;
    // In whole pixels, rounded down: 12 points are 16 pixels, and 10 are 13.
    int pt_to_px(int points) const override { return points * 4 / 3; }
    int get_default_font_size() const override { return 24; }
    const char* get_default_font_name() const override { return ""; }
    void get_language(std::string& language, std::string&) const override { language = "ja"; }

    // Fonts stay until the painter goes, because taking one out of `made_` would shift the numbers
    // of those after it.
    void delete_font(Id) override {}
    void set_caption(const char*) override {}
    void set_cursor(const char*) override {}
    void transform_text(std::string&, litehtml::text_transform) override {}
    void link(const litehtml::document::ptr&, const litehtml::element::ptr&) override {}
    void on_anchor_click(const char*, const litehtml::element::ptr&) override {}
    litehtml::element::ptr create_element(const char*, const litehtml::string_map&,
                                          const litehtml::document::ptr&) override {
        // With null the engine makes its own element for the tag.
        return nullptr;
    }

    void add(Page::Paint paint);
    void tile(const litehtml::background_paint& background);

    const PageSource& source_;
    Fonts& fonts_;
    Page& page_;
    std::string base_;
    // Spent across the whole page and not filled up again.
    TextBudget budget_;
    std::vector<Font> made_;
    // Empty until `paint()`. The front is the whole page, and the back is the clip in force.
    std::vector<Rect> clips_;
    std::vector<Page::Paint> underlines_;
};

} // namespace morvane
