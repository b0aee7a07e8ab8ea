#pragma once

#include <optional>
#include <string>

namespace morvane {

bool isHttp(std::string_view url);
// In lower case; nothing for a URL without one, which names a file of the resource folder.
std::optional<std::string> schemeOf(std::string_view url);
// Empty for a URL that has none.
std::string fragmentOf(std::string_view url);
std::string withoutFragment(std::string_view url);
// Where a reference leads from the page at `base`, which may itself be a relative URL.
std::string resolveUrl(std::string_view base, std::string_view reference);

} // namespace morvane
