#include "platform/services/url_opener.hpp"

#include "platform/core/report.hpp"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace morvane {

namespace {

// The only schemes that are handed on. A scheme is an order to whichever program claims it, and a server's
// popup or an ad's page may send any, so only the web and the apps that the game shares to or sells through
// are opened.
constexpr std::string_view OpenedSchemes[] = {
    "http",      // web pages, the stores' pages and the review and report pages among them
    "https",     // the same, encrypted
    "line",      // sharing to LINE, as the share sheet does, and LINE's official accounts
    "twitter",   // the Twitter app, which a share or a follow opens
    "fb",        // the Facebook app, for the same
    "instagram", // the Instagram app, to which ads lead for a follow
    "market",    // the Android store app, where an ad sells a game
    "itms-apps", // the iOS App Store app, for the same
    "shop",      // the shop app that the server's popups sell items through
    "tel",       // the phone's dialler, which an ad may offer for a call
};

// In lower case; empty for a URL that names no scheme, or that could pass for an option or hide a line.
std::string schemeOf(const std::string& url) {
    const std::size_t colon = url.find(':');
    if (colon == url.npos || !std::isalpha(static_cast<unsigned char>(url.front())) ||
        std::ranges::any_of(url, [](unsigned char c) { return c < ' '; }))
        return {};
    std::string scheme;
    for (const unsigned char c : url.substr(0, colon)) {
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.')
            return {};
        scheme += static_cast<char>(std::tolower(c));
    }
    return scheme;
}

// A refused scheme is said cut to this length, and no more than so many are said.
constexpr std::size_t LongestSaidScheme = 40;
constexpr std::size_t MostSaidSchemes = 32;

bool isOpened(const std::string& scheme) {
    return std::ranges::find(OpenedSchemes, scheme) != std::end(OpenedSchemes);
}

} // namespace

bool UrlOpener::canOpen(const std::string& url) const {
    const std::string scheme = schemeOf(url);
    return isOpened(scheme) && hasAppFor(scheme);
}

bool UrlOpener::open(const std::string& url) {
    const std::string scheme = schemeOf(url);
    if (isOpened(scheme))
        return launch(url);
    // Once a scheme, so that a page that asks again and again fills no log. A scheme is short; one that is
    // not is cut. A page that makes up a new scheme each time is said no further than a few dozen, and
    // remembered no further either.
    const std::string cut = scheme.substr(0, LongestSaidScheme);
    if (isQuiet_ || refused_.contains(cut))
        return false;
    if (refused_.size() == MostSaidSchemes) {
        isQuiet_ = true;
        report("refused to open links of further schemes, which are not said");
        return false;
    }
    refused_.insert(cut);
    report(cut.empty()
               ? "refused to open a link that names no scheme"
               : "refused to open a link of the scheme " + cut + ": only the web and a few apps are opened");
    return false;
}

} // namespace morvane
