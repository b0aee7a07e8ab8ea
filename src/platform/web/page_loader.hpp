#pragma once

#include "platform/web/page_layout.hpp"
#include "platform/web/web_view.hpp"

namespace morvane {

// Brings one page from its URL to a layout. Only a layout tells which stylesheets and pictures the page
// wants, so it is laid out again when they have come. Cancelling the job stops all of it.
class PageLoader : public Job {
public:
    struct Listener {
        std::function<void(const Page&)> onLayout;
        Callback onError;
    };

    PageLoader(const Web& web, Display& display, Size viewport, Listener listener);

    void load(const std::string& url);
    void setViewport(Size viewport);
    Pictures& pictures() { return source_.pictures; }

private:
    // Is given the content, or null if the fetch failed, and where it came from. The content is lent rather
    // than copied, since a reply may be a picture of some MiB and this runs on the game thread.
    using Receiver = std::function<void(const std::string* content, const std::string& url)>;

    void onCancel() override;
    void fetch(const std::string& url, const Receiver& receiver);
    void layOut();
    void receive(const Page& page);
    // Whether it had not been asked for before.
    bool fetchPart(const std::string& url, bool isStylesheet);

    Web web_;
    Display& display_;
    Listener listener_;
    PageSource source_;
    bool hasHtml_ = false;
    std::set<std::string> asked_;
    int awaited_ = 0;
    Scope fetches_;
    Handle layout_;
};

} // namespace morvane
