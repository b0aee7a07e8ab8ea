#pragma once

#include <string>

namespace morvane {

bool isHttp(std::string_view url);
// Empty for a URL that has none.
std::string fragmentOf(std::string_view url);
std::string withoutFragment(std::string_view url);
// Where a reference leads from the page at `base`, which may itself be a relative URL.
std::string resolveUrl(std::string_view base, std::string_view reference);

} // namespace morvane
