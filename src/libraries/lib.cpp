/*
 * Small helpers for cutting names out of paths and URLs and for making random text.
 */
#include "libraries/lib.hpp"

#include "platform/core/random.hpp"

namespace morvane {

namespace {

// `randomString` cuts this at 'A', so the capitals must stay last.
constexpr std::string_view Alphanumerics = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

} // namespace

std::string basename(std::string_view path) {
    constexpr std::string_view Ending = ".dds";
    // Without a slash, `npos` + 1 wraps to 0 and the whole path is kept.
    path.remove_prefix(path.rfind('/') + 1);
    if (path.ends_with(Ending))
        path.remove_suffix(Ending.size());
    return std::string(path);
}

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != text.npos;
}

std::string wordAfter(std::string_view url, std::string_view key) {
    if (!contains(url, key))
        return {};
    url.remove_prefix(url.find(key) + key.size());
    // For the key "id=", "a?id=ab12&n=3" gives "ab12". A word that runs to the end is taken whole.
    return std::string(url.substr(0, url.find_first_not_of(Alphanumerics)));
}

std::string randomString(Random& random, int length) {
    const std::string_view pool = Alphanumerics.substr(0, Alphanumerics.find('A'));
    std::string text;
    for (int i = 0; i < length; ++i)
        text += random.pick(pool);
    return text;
}

} // namespace morvane
