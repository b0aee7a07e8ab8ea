#pragma once

#include "libraries/ads/ads_object.hpp"
#include "platform/web/web_view.hpp"

namespace morvane {

// A place and a size, with whatever the options say in their stead.
struct AdBox {
    Point position;
    Size size;

    AdBox with(const AdOptions& options) const;
};

// A web view that starts to load the page. On the simulator it has a background, so that its box can be seen.
WebView& newAdView(const AdServices& services, Group& parent, Size size, const std::string& url,
                   bool hasBackground = false);
// A link that leads out of the ad's own page.
bool isOutwardLink(const PageRequest& request);

// A black cover over the whole screen that swallows all input.
Rectangle& createBlackFilter(Group& parent, float opacity = 1);
// A round button with a cross on it.
Group& newCloseIcon(Group& parent, Callback onTap);

} // namespace morvane
