/*
 * Converts between text and JSON values, checking the nesting before the parser builds anything.
 */
#include "platform/core/json.hpp"

#include <nlohmann/json.hpp>

namespace morvane {

namespace {

// Copying and encoding a value recurse, so depth from outside must be bounded.
constexpr int MaxDepth = 64;

// Counts open brackets outside strings: 64 nested arrays pass, the 65th is refused. Whether
// brackets match is left to the parser.
bool isTooDeep(std::string_view text) {
    int depth = 0;
    bool isInString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char letter = text[i];
        // An escaped quote does not get here, since a backslash inside a string skips the next
        // character.
        if (letter == '"')
            isInString = !isInString;
        else if (isInString)
            i += letter == '\\' ? 1 : 0;
        else if (letter == '[' || letter == '{')
            ++depth;
        else if (letter == ']' || letter == '}')
            --depth;
        if (depth > MaxDepth)
            return true;
    }
    return false;
}

} // namespace

Json decodeJson(std::string_view text) {
    if (isTooDeep(text))
        return Json::value_t::discarded;
    return Json::parse(text, nullptr, false);
}

std::string encodeJson(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace morvane
