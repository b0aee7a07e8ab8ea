#pragma once

#include "platform/core/json.hpp"

#include <optional>

namespace morvane {

// Reading what a server sent, which may have any shape. A field of the wrong type counts as absent, and so
// does a text of absurd length or with a null byte in it.

// Null when there is no such field.
const Json& fieldOf(const Json& record, std::string_view name);
std::optional<std::string> textOf(const Json& record, std::string_view name);
std::optional<double> numberOf(const Json& record, std::string_view name);
bool isTrue(const Json& record, std::string_view name);
// A text or a number, such as an id, as it goes into a form.
std::optional<std::string> scalarOf(const Json& record, std::string_view name);

// As `decodeJson`, but a number that is not a whole number within 64 bits comes as the text that it was
// written as, since a double would round it: for a reply whose numbers go back to the server as they came.
Json decodeJsonKeepingNumbers(std::string_view text);

} // namespace morvane
