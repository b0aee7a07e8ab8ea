/*
 * Lays out HTML with litehtml and records the result in a Page. layOutPage parses with the painter
 * as the document's container, renders at the viewport's width and paints; addTargets then walks
 * the element tree for links and named anchors. Both kinds of target are read from element
 * placements, so the walk has to follow the rendering.
 */
#include "platform/web/page_layout.hpp"

#include "platform/web/page_painter.hpp"

namespace morvane {

namespace {

// Applies to links and to anchors separately.
constexpr std::size_t MaxTargets = 1000;

// What a browser assumes of every page.
constexpr const char* MasterStylesheet = R"(
    html, body, div, p, h1, h2, h3, h4, h5, h6, ul, ol, dl, dt, dd, hr, pre, form, center, blockquote,
    address, figure, figcaption, header, footer, main, nav, section, article, aside { display: block }
    head, title, meta, link, style, script, template, input[type=hidden] { display: none }
    html { width: 100%; height: 100%; position: relative }
    body { margin: 8px }
    p, ul, ol, dl, pre, blockquote { margin-top: 1em; margin-bottom: 1em }
    ul, ol, dd, blockquote { padding-left: 40px }
    ul { list-style-type: disc }
    ol { list-style-type: decimal }
    li { display: list-item }
    h1 { font-size: 2em; margin: 0.67em 0 }
    h2 { font-size: 1.5em; margin: 0.83em 0 }
    h3 { font-size: 1.17em; margin: 1em 0 }
    h4, h5, h6 { margin: 1.33em 0 }
    small { font-size: 0.83em }
    pre { white-space: pre }
    center, th { text-align: center }
    hr { margin: 0.5em 0; border-top: 1px solid gray }
    br { display: block }
    img { display: inline-block }
    a[href] { color: #00e; text-decoration: underline }
    u { text-decoration: underline }
    table { display: table; border-collapse: separate; border-spacing: 2px }
    caption { display: table-caption }
    thead { display: table-header-group }
    tbody { display: table-row-group }
    tfoot { display: table-footer-group }
    tr { display: table-row }
    td, th { display: table-cell; padding: 1px; vertical-align: middle }
)";

// An inline link is only as large as its words and pictures, which may lie on several lines.
void addLink(Page& page, litehtml::element& element, const std::string& url) {
    // Goes down to the first descendants that are not plain inline, and gives each its own box.
    if (element.get_display() == litehtml::display_inline) {
        for (std::size_t i = 0; i < element.get_children_count(); ++i)
            addLink(page, *element.get_child(static_cast<int>(i)), url);
        return;
    }
    if (!element.is_visible() || page.links.size() >= MaxTargets)
        return;
    // The placement covers the content alone; padding and borders widen it to the area that can be
    // pressed.
    litehtml::position place = element.get_placement();
    place += element.get_paddings();
    place += element.get_borders();
    const Rect box = rectOf(place);
    // Neighbours on one line become one link: boxes from 10 to 40 and from 40 to 70 with the same
    // top join into 10 to 70. A word on the next line has another top and starts a new box.
    if (Page::Link* last = page.links.empty() ? nullptr : &page.links.back();
        last && last->url == url && last->box.top == box.top && last->box.right == box.left)
        last->box = last->box.joined(box);
    else
        page.links.push_back({box, url});
}

// An inline element has no place of its own, so its name waits for the next thing that has one.
void addTargets(Page& page, litehtml::element& element, const PagePainter& painter,
                std::vector<std::string>& names) {
    // Skips the whole subtree, so hidden links and names leave no targets.
    if (element.get_display() == litehtml::display_none)
        return;
    const bool isAnchor = std::string_view(element.get_tagName()) == "a";
    if (const char* href = element.get_attr("href"); isAnchor && href)
        addLink(page, element, painter.resolve(href));
    // An id wins; the name attribute counts only on an a element without one.
    const char* name = element.get_attr("id", isAnchor ? element.get_attr("name") : nullptr);
    // Waiting names count too, or a long run of inline elements could pass the limit before any
    // became an anchor.
    if (name && page.anchors.size() + names.size() < MaxTargets)
        names.emplace_back(name);
    // The element's own name is already in the list, so a block with an id gets its own y, as do
    // the names left waiting by inline elements before it.
    if (element.get_display() != litehtml::display_inline && element.is_visible()) {
        for (const std::string& waiting : names)
            page.anchors.emplace_back(waiting, element.get_placement().y);
        names.clear();
    }
    for (std::size_t i = 0; i < element.get_children_count(); ++i)
        addTargets(page, *element.get_child(static_cast<int>(i)), painter, names);
}

} // namespace

Page layOutPage(const PageSource& source, Fonts& fonts) {
    Page page;
    PagePainter painter(source, fonts, page);
    litehtml::context context;
    context.load_master_stylesheet(MasterStylesheet);
    // Declared after the painter and the context, which it uses, so that it is destroyed before
    // them.
    const auto document = litehtml::document::createFromUTF8(source.html.c_str(), &painter, &context);
    // Without a root the caller gets an empty page of height 0.
    if (!document || !document->root())
        return page;

    const int width = static_cast<int>(source.viewport.width);
    document->render(width);
    // A short page still fills the view: 300 of content in a viewport 480 high gives 480.
    page.height = std::max(static_cast<float>(document->height()), source.viewport.height);
    painter.paint(*document);
    std::vector<std::string> names;
    // Names still waiting after the walk are dropped, as nothing placed came after them.
    addTargets(page, *document->root(), painter, names);
    return page;
}

} // namespace morvane
