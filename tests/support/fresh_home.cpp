/*
 * Swaps six environment variables of the whole process for ones that lead into a sandbox, and
 * lists what was written there. The constructor keeps the old values of those that were set, and
 * the destructor puts them back.
 */
#include "support/fresh_home.hpp"

#include <cstdlib>

namespace morvane::testing {

namespace fs = std::filesystem;

namespace {

constexpr const char* Variables[] = {"HOME",           "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME",
                                     "XDG_CACHE_HOME", "XDG_DATA_HOME",   "XDG_STATE_HOME"};

} // namespace

FreshHome::FreshHome() {
    const fs::path home = sandbox_.root() / "home";
    fs::create_directory(home);
    for (const char* name : Variables) {
        // Copied before the unsetenv, which may leave the pointer dangling.
        if (const char* value = std::getenv(name))
            kept_.emplace_back(name, value);
        ::unsetenv(name);
    }
    // With no runtime folder, as on a machine without a login session, more falls back to the home folder.
    ::setenv("HOME", home.c_str(), 1);
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
        ::setenv(name, (home / name).c_str(), 1);
}

FreshHome::~FreshHome() {
    // All six go first, as one that was unset before has no kept value to overwrite it.
    for (const char* name : Variables)
        ::unsetenv(name);
    for (const auto& [name, value] : kept_)
        ::setenv(name.c_str(), value.c_str(), 1);
}

std::vector<std::string> FreshHome::written() const {
    std::vector<std::string> paths;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(sandbox_.root() / "home")) {
        // is_directory() follows links, so a link to a folder is told apart here and counts as
        // written.
        const bool isFolder = entry.is_directory() && !entry.is_symlink();
        if (!isFolder && entry.path().string().find("shader_cache") == std::string::npos)
            paths.push_back(entry.path());
    }
    return paths;
}

} // namespace morvane::testing
