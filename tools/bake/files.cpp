/*
 * Reads and writes whole files as raw bytes, throwing an error that names the path, and offers a
 * check on paths and a short checksum.
 */
#include "files.hpp"

#include "error.hpp"

#include <glib.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>

namespace morvane::bake {

std::string readFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw Error("cannot read {}", path.string());
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return std::move(bytes).str();
}

// Returns whether it wrote. A file that already holds these bytes is left untouched and keeps its
// modification time.
bool writeIfChanged(const fs::path& path, std::string_view bytes) {
    if (fs::exists(path) && readFile(path) == bytes)
        return false;
    fs::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary);
    // Flushing inside the test reveals a failed write here; the destructor would swallow it.
    if (!(file << bytes << std::flush))
        throw Error("cannot write {}", path.string());
    return true;
}

// Judges the spelling alone: `a/../b` is refused although it leads back inside, and so is `a/`,
// which names no file.
bool staysInside(const fs::path& path) {
    return path.is_relative() && path.has_filename() &&
           std::none_of(path.begin(), path.end(), [](const fs::path& step) { return step == ".."; });
}

std::string digestOf(std::string_view bytes) {
    constexpr std::size_t digits = 16;
    const auto* data = reinterpret_cast<const guchar*>(bytes.data());
    const std::unique_ptr<gchar, decltype(&g_free)> sum(
        g_compute_checksum_for_data(G_CHECKSUM_SHA256, data, bytes.size()), g_free);
    // Copies the first 16 of the 64 hexadecimal digits before the buffer is freed.
    return {sum.get(), digits};
}

} // namespace morvane::bake
