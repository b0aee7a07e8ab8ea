/*
 * Makes a uniquely named folder under the system's temporary one, and deletes the whole tree at
 * the end.
 */
#include "support/sandbox.hpp"

#include <cstdlib>

namespace morvane::testing {

namespace fs = std::filesystem;

Sandbox::Sandbox() {
    std::string pattern = fs::temp_directory_path() / "morvane-test-XXXXXX";
    if (!mkdtemp(pattern.data()))
        throw std::system_error(errno, std::generic_category(), pattern);
    root_ = pattern;
    // folders() builds on root_, which must be set by now.
    for (const fs::path& folder : {folders().documents, folders().caches, folders().temporary})
        fs::create_directory(folder);
}

Sandbox::~Sandbox() {
    // Takes a failed removal, which would otherwise throw out of the destructor.
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

Folders Sandbox::folders() const {
    return {root_ / "documents", root_ / "caches", root_ / "temporary", MORVANE_SOURCE_DIR};
}

} // namespace morvane::testing
