#pragma once

#include "platform/display/group.hpp"
#include "platform/web/page.hpp"

namespace morvane {

class HttpClient;
class PageLoader;
class PictureBudget;
class Pictures;
class Rectangle;
class ScrollView;
class Workers;
struct Page;

// What web views fetch their pages through, lay them out in, and keep their pictures within.
struct Web {
    HttpClient& http;
    Workers& workers;
    PictureBudget& pictures;
};

struct PageRequest {
    // A link is one that the player followed.
    enum class Kind { Link, Other };

    std::string url;
    Kind kind = Kind::Other;
    // The page that was asked for earlier could not be loaded.
    bool isError = false;

    bool isLink() const { return kind == Kind::Link; }
};

// A web page, centred on its origin: HTML and CSS with pictures, links and scrolling, but no scripts. A
// relative URL names a file of the resource folder. A page that fails to load leaves the view empty. Only
// links to http and https, or to files of the resource folder, reach the handler; the others do nothing. Its
// pictures are decoded only while it is shown: hiding it, or a group that holds it, lets them go, and showing
// it again draws them anew, or loads the page again if the budget took their files meanwhile.
//
//     auto& view = add<WebView>(context.web, Size{500, 600}).at(0, 20);
//     view.onRequest([](const PageRequest& request) { return !request.isLink(); });
//     view.request(url);
class WebView : public Chained<WebView, Group> {
public:
    // Says whether the view may load the page. It may remove the view, or send it elsewhere.
    using Handler = std::function<bool(const PageRequest&)>;

    WebView(Group& parent, const Web& web, Size size, bool hasBackground = false);

    void onRequest(Handler handler) { handler_ = std::move(handler); }
    // The handler is asked in the next frame.
    void request(std::string url);
    void setSize(Size size);

private:
    void navigate(const PageRequest& request);
    void load(const std::string& url);
    void present(const Page& page);
    // Draws the page that was laid out last.
    void paint();
    void fail();
    // Once a frame: follows whether it is shown.
    void watchShowing();
    void scrollToAnchor(const std::string& name);

    Web web_;
    Handler handler_;
    Task pending_;
    std::string url_;
    std::shared_ptr<PageLoader> loader_;
    std::optional<Page> page_;
    bool isShown_ = false;
    float offset_ = 0;
    Rectangle& background_;
    Ref<ScrollView> window_;
};

} // namespace morvane
