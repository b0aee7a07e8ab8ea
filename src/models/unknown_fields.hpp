#pragma once

#include "platform/core/json.hpp"

#include <memory>

namespace morvane {

class RecordFields;

// The members of a saved record that this version of the game does not know. They are written back as they
// came.
using UnknownFields = std::shared_ptr<const Json>;

} // namespace morvane
