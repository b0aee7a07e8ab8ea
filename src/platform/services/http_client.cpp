/*
 * Shortens a URL for display by cutting the query and fragment, then the user part, then control
 * bytes and excess length.
 */
#include "platform/services/http_client.hpp"

namespace morvane {

namespace {

constexpr std::size_t MaxShownBytes = 256;

} // namespace

std::string shownUrl(std::string_view url) {
    url = url.substr(0, url.find_first_of("?#"));
    const std::size_t scheme = url.find("://");
    const std::size_t host = scheme == url.npos ? 0 : scheme + 3;
    const std::size_t path = url.find('/', host);
    // Searched only before the path, so u:p@host/a@b becomes host/a@b and the later @ stays.
    const std::size_t user = url.substr(host, path == url.npos ? url.npos : path - host).rfind('@');
    std::string shown(url.substr(0, host));
    if (user != url.npos)
        url.remove_prefix(host + user + 1);
    else
        url.remove_prefix(host);
    shown.append(url);
    std::erase_if(shown, [](unsigned char letter) { return letter < ' ' || letter == 0x7F; });
    return shown.substr(0, MaxShownBytes);
}

} // namespace morvane
