#pragma once

// The name only, for headers. A source file that reads or writes JSON includes <nlohmann/json.hpp> itself.
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

namespace morvane {

using Json = nlohmann::json;

// Never throws: malformed or absurdly nested text gives a value that `is_discarded()`.
Json decodeJson(std::string_view text);
// Never throws: bytes that are not UTF-8 are replaced.
std::string encodeJson(const Json& value);

} // namespace morvane
