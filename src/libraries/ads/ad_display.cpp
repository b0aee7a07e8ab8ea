/*
 * Holds the display pieces that ads are put together from: boxes with overrides, web views, a
 * cover and a close button.
 */
#include "libraries/ads/ad_display.hpp"

#include "config/config.hpp"
#include "libraries/display/touch.hpp"
#include "libraries/lib.hpp"
#include "platform/display/image.hpp"

namespace morvane {

// Each coordinate falls back by itself, so options with only a width keep the box's position and
// height.
AdBox AdBox::with(const AdOptions& options) const {
    return {{options.x.value_or(position.x), options.y.value_or(position.y)},
            {options.width.value_or(size.width), options.height.value_or(size.height)}};
}

WebView& newAdView(const AdServices& services, Group& parent, Size size, const std::string& url,
                   bool hasBackground) {
    WebView& view = parent.add<WebView>(services.web, size, hasBackground || services.config.isSimulator);
    view.request(url);
    return view;
}

bool isOutwardLink(const PageRequest& request) {
    // A link to "page.html#top" only moves within the page, so it does not count as leading out.
    return request.isLink() && !contains(request.url, "html#");
}

Rectangle& createBlackFilter(Group& parent, float opacity) {
    Rectangle& filter = newBlocker(parent).faded(1);
    // The opacity goes into the fill's colour, while the cover itself is faded to 1 whatever the
    // caller asks for.
    filter.fill = Color::gray(0, opacity);
    return filter;
}

Group& newCloseIcon(Group& parent, Callback onTap) {
    Group& icon = parent.add<Group>();
    icon.add<Image>(ResouceDir + "Plugin/ads/Images/closeIcon.png");
    newHitArea(icon, 90, 90).onTap(std::move(onTap));
    return icon;
}

} // namespace morvane
