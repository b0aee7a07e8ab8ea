/*
 * Fetches a page's HTML, has a worker lay it out, and fetches the stylesheets and pictures that
 * the layout names. When the last awaited part is in, the page is laid out again with all that has
 * arrived, which may name further parts. Each layout goes to the listener unless it has just asked
 * for a stylesheet or a local picture.
 */
#include "platform/web/page_loader.hpp"

#include "platform/core/files.hpp"
#include "platform/display/display.hpp"
#include "platform/services/http_client.hpp"
#include "platform/services/workers.hpp"
#include "platform/web/url.hpp"

namespace morvane {

namespace {

constexpr std::size_t MaxParts = 48;

} // namespace

PageLoader::PageLoader(const Web& web, Display& display, Size viewport, Listener listener)
    : web_(web), display_(display),
      listener_(std::move(listener)), source_{.viewport = viewport, .pictures = Pictures(web.pictures)} {}

void PageLoader::load(const std::string& url) {
    fetch(url, [this](const std::string* html, const std::string& from) {
        if (!html)
            return listener_.onError();
        // The address after any redirects, not the one asked for.
        source_.url = from;
        source_.html = *html;
        hasHtml_ = true;
        layOut();
    });
}

void PageLoader::setViewport(Size viewport) {
    source_.viewport = viewport;
    // Before the HTML arrives the size is only stored, and the first layout uses it.
    if (hasHtml_)
        layOut();
}

void PageLoader::onCancel() {
    fetches_.clear();
    layout_.cancel();
}

void PageLoader::fetch(const std::string& url, const Receiver& receiver) {
    if (isHttp(url)) {
        fetches_ += web_.http.request({.url = url}, [receiver](const HttpResponse& reply) {
            receiver(reply.status == HttpResponse::Ok ? &reply.response : nullptr, reply.url);
        });
        return;
    }
    // Goes through the clock so that a local file, like an HTTP reply, answers after fetch has
    // returned.
    fetches_ += display_.clock().after(0, [this, url, receiver] {
        const auto file = display_.files().read(url.substr(0, url.find_first_of("?#")), Folder::Resource);
        receiver(file ? &*file : nullptr, url);
    });
}

void PageLoader::layOut() {
    // Replacing the handle stops a layout still running for older input.
    layout_ = web_.workers.run([this] { return encodePage(layOutPage(source_, display_.fonts())); },
                               [this](const std::optional<std::string>& result) {
                                   if (const auto page = result ? decodePage(*result) : std::nullopt)
                                       receive(*page);
                                   else
                                       listener_.onError();
                               });
}

void PageLoader::receive(const Page& page) {
    // A slow picture does not hold the text back, but a page is never seen without its styles.
    bool isUnfinished = false;
    for (const std::string& url : page.stylesheets)
        isUnfinished |= fetchPart(url, true);
    // fetchPart stands first so that the picture is requested even when its URL is HTTP and will
    // not hold the page back.
    for (const std::string& url : page.pictures)
        isUnfinished |= fetchPart(url, false) && !isHttp(url);
    if (!isUnfinished)
        listener_.onLayout(page);
}

bool PageLoader::fetchPart(const std::string& url, bool isStylesheet) {
    // A URL is asked for once, even if it failed, so repeated layouts come to an end.
    if (asked_.size() >= MaxParts || !asked_.insert(url).second)
        return false;
    ++awaited_;
    fetch(url, [this, url, isStylesheet](const std::string* content, const std::string&) {
        if (content && isStylesheet)
            source_.stylesheets[url] = *content;
        else if (content)
            source_.pictures.add(url, *content);
        // Failed parts count down too, so one missing file does not stall the page.
        if (--awaited_ == 0)
            layOut();
    });
    return true;
}

} // namespace morvane
