/*
 * Shows a page inside a group and follows its links. A request goes through `navigate()`, which
 * asks the handler and then scrolls or loads; the loader answers through `present()` or `fail()`.
 * `paint()` rebuilds everything visible from the stored page, so it can run again after each
 * layout and each time the view is shown. The scroll position is kept in `offset_`, since the
 * window that knows it is thrown away each time.
 */
#include "platform/web/web_view.hpp"

#include "platform/display/image.hpp"
#include "platform/display/shape.hpp"
#include "platform/display/text.hpp"
#include "platform/display/widgets/scroll_view.hpp"
#include "platform/web/page_loader.hpp"
#include "platform/web/url.hpp"

namespace morvane {

namespace {

Rectangle& addBox(Group& parent, const Rect& box, Color color) {
    return parent.add<Rectangle>(box.width(), box.height(), color).at(box.center());
}

// The group to draw the paint in, with the page's coordinates.
Group& clipFor(Group& content, const Page::Paint& paint) {
    const Rect& clip = paint.clip;
    // Two opposite corners are enough to tell that the whole box lies inside, and then no
    // container is needed.
    if (clip.contains({paint.box.left, paint.box.top}) && clip.contains({paint.box.right, paint.box.bottom}))
        return content;
    // The container sits at the clip's centre, and the inner group is moved back by as much. With
    // the centre at (100, 50), the page's point (120, 60) lies at (20, 10) in the container and so
    // appears where it belongs.
    return content.add<Container>(clip.width(), clip.height())
        .at(clip.center())
        .add<Group>()
        .at(clip.center() * -1);
}

void addPaint(Group& parent, const Page::Paint& paint, Pictures& pictures) {
    const Rect& box = paint.box;
    const float halfSide = std::min(box.width(), box.height()) / 2;
    // No more than half the shorter side: a box of 40 by 10 that asks for a radius of 20 gets 5.
    const float radius = std::max(0.0F, std::min(paint.radius, halfSide));
    using enum Page::Paint::Kind;
    switch (paint.kind) {
    case Fill:
        addBox(parent, box, paint.color).rounded(radius);
        break;
    case Outline:
        addBox(parent, box, Transparent).rounded(radius).stroked(paint.color, std::min(paint.size, halfSide));
        break;
    case Text:
        parent
            .add<morvane::Text>(paint.content,
                                TextStyle{.font = paint.font, .fontSize = paint.size, .color = paint.color})
            .at(box.left, box.top)
            .anchored(0, 0);
        break;
    case Picture:
        // This is where a picture is first decoded, so its `Pictures` must have been told that
        // they are shown before the page is painted.
        parent.add<Image>(Frame(pictures.texture(paint.content)))
            .sized(box.width(), box.height())
            .at(box.center());
        break;
    }
}

// A link leads to the web or to a page of our own. One for a script, for data or for an app is not followed,
// so that no page can hand it on to the system.
bool isFollowed(const PageRequest& request) {
    // A URL without a scheme is one of our own pages. Requests that are not links pass whatever
    // their scheme.
    const auto scheme = schemeOf(request.url);
    return !request.isLink() || !scheme || *scheme == "http" || *scheme == "https";
}

} // namespace

WebView::WebView(Group& parent, const Web& web, Size size, bool hasBackground)
    : Chained(parent), web_(web),
      background_(add<Rectangle>(size.width, size.height, hasBackground ? White : Transparent)) {
    // One that shows nothing must not stand in the player's way.
    if (hasBackground)
        swallowInput();
    everyFrame([this](Milliseconds) { watchShowing(); });
}

void WebView::request(std::string url) {
    // A newer request replaces one that has not started yet.
    pending_.cancel();
    pending_ = after(0, [this, url = std::move(url)] { navigate({url}); });
}

void WebView::setSize(Size size) {
    if (size.width == background_.extent.width && size.height == background_.extent.height)
        return;
    background_.extent = size;
    window_.remove();
    if (loader_ && loader_->isActive())
        loader_->setViewport(size);
}

void WebView::navigate(const PageRequest& request) {
    // The handler can refuse by returning false. Whether the view is removed is asked last,
    // because the handler itself may have removed it.
    if (!isFollowed(request) || (handler_ && !handler_(request)) || isRemoved())
        return;
    // This holds for links alone, so a request for the URL already shown loads it again.
    const bool isWithinPage = request.isLink() && request.url.find('#') != std::string::npos &&
                              withoutFragment(request.url) == withoutFragment(url_);
    if (isWithinPage)
        scrollToAnchor(fragmentOf(request.url));
    else
        load(request.url);
}

void WebView::load(const std::string& url) {
    // The old loader must not report to this view any more, as its page would replace the new one.
    if (loader_)
        loader_->cancel();
    // Loading the same URL again keeps the old page and its scroll position until the new layout
    // arrives.
    if (url != url_) {
        window_.remove();
        page_.reset();
        offset_ = 0;
    }
    url_ = url;
    const PageLoader::Listener listener{[this](const Page& page) { present(page); }, [this] { fail(); }};
    loader_ = std::make_shared<PageLoader>(web_, display(), background_.extent, listener);
    // New `Pictures` count as hidden and would hand out no textures, so they are told before the
    // loading starts.
    loader_->pictures().setShown(isShown_);
    keep(Handle(loader_));
    loader_->load(url);
}

void WebView::present(const Page& page) {
    // A page may be laid out more than once, and the player may have scrolled in between. The
    // position is read here because `paint()` removes the window.
    if (window_)
        offset_ = window_->offset();
    page_ = page;
    paint();
}

void WebView::paint() {
    window_.remove();
    if (!page_ || !loader_)
        return;
    window_ = add<ScrollView>(background_.bounds(), page_->height);
    window_->addScrollBar();
    Group& content = window_->content();
    for (const Page::Paint& paint : page_->paints)
        addPaint(clipFor(content, paint), paint, loader_->pictures());
    for (const Page::Link& link : page_->links) {
        // Added after the paints, so the invisible boxes lie above them and get the taps. Each has
        // its own copy of the URL, as `page_` may be replaced.
        addBox(content, link.box, Transparent).onTap([this, url = link.url] {
            navigate({url, PageRequest::Kind::Link});
        });
    }
    // Comes last, when the content that it scrolls is in place.
    window_->scrollTo(offset_);
}

// A hidden view keeps its page and the files of its pictures, but not their textures, which the images hold
// as well; so it takes its page down, and draws it anew when it is shown.
void WebView::watchShowing() {
    if (isShowing() == isShown_)
        return;
    isShown_ = !isShown_;
    if (!loader_)
        return;
    // Must come before `paint()`, which would get null for every picture while they count as
    // hidden.
    loader_->pictures().setShown(isShown_);
    if (!isShown_) {
        if (window_)
            offset_ = window_->offset();
        window_.remove();
    } else if (loader_->pictures().hasLost()) {
        // The files are gone, so drawing the stored page would leave gaps. As the URL is the same,
        // the scroll position survives.
        load(url_);
    } else {
        paint();
    }
}

void WebView::fail() {
    // Without a page, `paint()` draws nothing when the view is shown again. The handler is told
    // last, and its answer is not used.
    page_.reset();
    window_.remove();
    if (handler_)
        handler_({.url = url_, .isError = true});
}

void WebView::scrollToAnchor(const std::string& name) {
    if (!page_)
        return;
    const auto& anchors = page_->anchors;
    const auto found = std::ranges::find(anchors, name, &std::pair<std::string, float>::first);
    // An unknown name leaves the page where it is.
    if (window_ && found != anchors.end())
        window_->scrollTo(found->second);
}

} // namespace morvane
