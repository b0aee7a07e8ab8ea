#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace morvane::bake {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path);

/// Writes the file, and its folders, unless it already holds these bytes. Returns whether it wrote.
bool writeIfChanged(const fs::path& path, std::string_view bytes);

/// Whether a relative path names something below the folder it is appended to.
bool staysInside(const fs::path& path);

/// A short hexadecimal fingerprint, the same on every machine.
std::string digestOf(std::string_view bytes);

} // namespace morvane::bake
