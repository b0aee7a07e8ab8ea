#pragma once

#include <string>
#include <string_view>

namespace morvane {

// Both in lower-case hexadecimal.
std::string sha1(std::string_view data);
std::string sha256(std::string_view data);

} // namespace morvane
