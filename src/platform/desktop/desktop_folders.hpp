#pragma once

#include "platform/core/files.hpp"

namespace morvane {

// The game's folders for a data folder, which is made if need be; an empty path stands for the user's own.
// Throws if the data folder cannot be written to, for as long as `patience`, or the resources cannot be
// found.
Folders prepareFolders(const std::filesystem::path& dataDir,
                       std::chrono::milliseconds patience = StartPatience);

} // namespace morvane
