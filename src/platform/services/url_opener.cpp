#include "platform/services/url_opener.hpp"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace morvane {

namespace {

// Schemes that, on one system or another, name a file, a folder, a share or a device, open a help page or a
// manual, or run a script, each between spaces. What a server sends is never one of them: its links are web
// pages or apps.
constexpr std::string_view LocalSchemes =
    " about admin afc afp archive blob burn cdda chrome computer dav davs data dns-sd file filesystem "
    "fish ftp ftps ghelp gopher google-drive gphoto2 hcp help info jar javascript man mtp network nfs "
    "obex recent res resource search search-ms sftp shell smb ssh trash vbscript view-source "
    "x-nautilus-desktop ";

// Windows gives each of its settings and tools a scheme of this family.
constexpr std::string_view LocalFamily = "ms-";

bool isLocal(const std::string& scheme) {
    return scheme.starts_with(LocalFamily) || LocalSchemes.find(" " + scheme + " ") != LocalSchemes.npos;
}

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
    return isLocal(scheme) ? "" : scheme;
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
