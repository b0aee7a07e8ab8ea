/*
 * Settles where a run reads its resources and writes its data, and throws at once if either is
 * impossible. prepareFolders makes the chosen path absolute, proves it writable by making and
 * removing a file there, and then looks for the resources. The caches and temporary folders are
 * named here but not made.
 */
#include "platform/desktop/desktop_folders.hpp"

#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace morvane {

namespace fs = std::filesystem;

namespace {

fs::path userDataDir() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/')
        return fs::path(data) / "morvane";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local/share/morvane";
    throw std::runtime_error("there is no home folder to save in; name a folder with --data-dir");
}

// Only writing tells: permissions say nothing about a file system that takes no files.
std::error_code tryWriting(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error)
        return error;
    // mkstemp writes the name it chose over the six X's, so this must be a string that can change,
    // and unlink then finds the real name in it.
    std::string probe = folder / ".probe-XXXXXX";
    const int file = ::mkstemp(probe.data());
    if (file < 0)
        return {errno, std::generic_category()};
    ::close(file);
    ::unlink(probe.c_str());
    return {};
}

// A disk that falters, or wakes up, for some seconds does not stop the start.
void requireWritable(const fs::path& folder, std::chrono::milliseconds patience) {
    if (const std::error_code error = retryWhilePassing([&folder] { return tryWriting(folder); }, patience))
        throw std::runtime_error("cannot use the data folder " + folder.string() + ": " + error.message());
}

fs::path findResources() {
    std::error_code ignored;
    const fs::path programs = fs::read_symlink("/proc/self/exe", ignored).parent_path();
    // For a program in /opt/game/bin this tries /opt/game/bin, then /opt/game, then the source
    // tree. The result is the folder that holds res, not res itself.
    for (const fs::path& folder : {programs, programs.parent_path(), fs::path(MORVANE_SOURCE_DIR)}) {
        if (fs::is_directory(folder / "res", ignored))
            return folder;
    }
    throw std::runtime_error("cannot find the folder res, which belongs in or beside " + programs.string());
}

} // namespace

Folders prepareFolders(const fs::path& dataDir, std::chrono::milliseconds patience) {
    const fs::path documents = fs::absolute(dataDir.empty() ? userDataDir() : dataDir);
    requireWritable(documents, patience);
    return {documents, documents / "caches", documents / "temporary", findResources()};
}

} // namespace morvane
