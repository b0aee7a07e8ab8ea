/*
 * Takes URLs apart as text and resolves references against a base, without checking that either is
 * well formed. `resolveUrl()` goes through the kinds of reference in turn, from a complete URL to
 * a relative path, and each test relies on those before it having failed. Paths of the resource
 * folder, which have no scheme, take the same way as web addresses.
 */
#include "platform/web/url.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace morvane {

namespace {

// Where the scheme ends, if the URL has one.
std::size_t schemeEnd(std::string_view url) {
    // A colon counts only before any slash, question mark or hash, so `a/b:c` has no scheme.
    const std::size_t end = url.find_first_of(":/?#");
    return end != url.npos && url[end] == ':' ? end : url.npos;
}

bool hasScheme(std::string_view url) {
    return schemeEnd(url) != url.npos;
}

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view Blanks = " \t\r\n";
    // For a text of nothing but blanks this removes everything, and the line below then wraps from
    // `npos` to a length of 0.
    text.remove_prefix(std::min(text.find_first_not_of(Blanks), text.size()));
    return text.substr(0, text.find_last_not_of(Blanks) + 1);
}

// The text before the first of the marks, and the rest.
std::pair<std::string, std::string> split(std::string_view text, std::string_view marks,
                                          std::size_t from = 0) {
    // The mark stays at the front of the rest; without a mark the rest is empty.
    const std::size_t cut = std::min(text.find_first_of(marks, from), text.size());
    return {std::string(text.substr(0, cut)), std::string(text.substr(cut))};
}

} // namespace

bool isHttp(std::string_view url) {
    return url.starts_with("http://") || url.starts_with("https://");
}

std::optional<std::string> schemeOf(std::string_view url) {
    const std::size_t end = schemeEnd(url);
    if (end == url.npos)
        return std::nullopt;
    std::string scheme(url.substr(0, end));
    std::ranges::transform(scheme, scheme.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme;
}

std::string fragmentOf(std::string_view url) {
    return split(url, "#").second.erase(0, 1);
}

std::string withoutFragment(std::string_view url) {
    return split(url, "#").first;
}

std::string resolveUrl(std::string_view base, std::string_view reference) {
    reference = trimmed(reference);
    if (hasScheme(reference))
        return std::string(reference);
    // Stays on the same page, so the base keeps its query, and only its fragment is replaced.
    if (reference.empty() || reference.starts_with('#'))
        return withoutFragment(base).append(reference);
    if (reference.starts_with("//"))
        return (base.starts_with("http:") ? "http:" : "https:") + std::string(reference);

    const std::string page = split(base, "?#").first;
    if (reference.starts_with('?'))
        return page + std::string(reference);
    // The search starts behind the two slashes of the scheme, so the cut falls at the first slash
    // of the path. A page without http is all path.
    const auto [origin, path] = isHttp(page) ? split(page, "/", page.find("//") + 2) : std::pair("", page);
    const auto [target, rest] = split(reference, "?#");
    // From `/c/d.html` the folder is `/c/`, and `../e.png` becomes `/e.png`. A target that starts
    // with a slash replaces the folder. The query is added after the tidying, so dots and slashes
    // in it are left alone.
    const auto folder = std::filesystem::path(path.empty() && !origin.empty() ? "/" : path).remove_filename();
    return origin + (folder / target).lexically_normal().string() + rest;
}

} // namespace morvane
