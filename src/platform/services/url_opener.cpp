#include "platform/services/url_opener.hpp"

#include <algorithm>
#include <cctype>

namespace morvane {

namespace {

// In lower case; empty for a URL that must not be opened.
std::string permittedScheme(const std::string& url) {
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
    return scheme == "file" ? "" : scheme;
}

} // namespace

bool UrlOpener::canOpen(const std::string& url) const {
    const std::string scheme = permittedScheme(url);
    return !scheme.empty() && hasAppFor(scheme);
}

bool UrlOpener::open(const std::string& url) {
    return !permittedScheme(url).empty() && launch(url);
}

} // namespace morvane
