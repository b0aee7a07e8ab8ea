#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

namespace morvane {

enum class Folder { Documents, Caches, Temporary, Resource };

// What reading a file gave: its text, or else why it is of no use. Neither when the file is not there.
struct FileText {
    std::optional<std::string> text;
    std::string fault;

    bool isAbsent() const { return !text && fault.empty(); }
};

// One read(2) of the file that is open as `descriptor`: what it gives, and errno, as read(2) would.
using ReadCall = std::function<ssize_t(int descriptor, std::span<char> into)>;

// Reads a plain file of at most `largest` bytes. The kind is looked at before the file is opened, and the
// opening never blocks, so nothing here waits on a pipe or a device. A link to nothing is of no use, not
// absent. A read that fails in a way that may pass, with an error of the disk or because the file changed
// while it was read, is made again, up to five times in some 300 ms, before its fault is given. `readSome`,
// if given, stands in for read(2).
FileText readPlainFile(const std::filesystem::path& path, std::size_t largest, const ReadCall& readSome = {});

struct Folders {
    std::filesystem::path documents;
    std::filesystem::path caches;
    std::filesystem::path temporary;
    std::filesystem::path resource; // the folder that holds "res/"
};

// The game's four folders. Names are relative to their folder, and one that would lead out of it names no
// file. Apart from the list of missing resources it keeps no state, so another thread may write through it. A
// test overrides the writing operations to make a disk fail.
class Files {
public:
    explicit Files(Folders folders) : folders_(std::move(folders)) {}
    Files(const Files&) = delete;
    Files& operator=(const Files&) = delete;
    virtual ~Files() = default;

    // Empty for a name that leaves the folder.
    std::filesystem::path pathOf(std::string_view name, Folder folder = Folder::Documents) const;
    // A link is there even if it leads nowhere.
    bool exists(std::string_view name, Folder folder = Folder::Documents) const;
    // Nothing for a file that is absent or cannot be read.
    std::optional<std::string> read(std::string_view name, Folder folder = Folder::Documents) const;
    // Only a plain file of at most `largest` bytes is read. Nothing here waits on a pipe or a device.
    virtual FileText readAtMost(std::string_view name, std::size_t largest,
                                Folder folder = Folder::Documents) const;

    // Replaces the file atomically and durably, making its folders if need be. On failure the old file stays.
    // The text is written first to a draft, the name followed by `DraftEnding`, which is gone afterwards even
    // on failure unless it cannot be removed.
    static constexpr std::string_view DraftEnding = ".tmp";
    virtual std::error_code write(std::string_view name, std::string_view text,
                                  Folder folder = Folder::Documents);
    virtual std::error_code remove(std::string_view name, Folder folder = Folder::Documents);
    // Within the documents. It needs neither space on the disk nor the right to read the file.
    virtual std::error_code rename(std::string_view from, std::string_view to);
    // Makes the folder and any that it lies in; one that is there already is no failure.
    virtual std::error_code createDirectory(std::string_view name, Folder folder = Folder::Documents);

    // Whether the folder is there and may be entered.
    bool existsDirectory(std::string_view name, Folder folder = Folder::Documents) const;
    // Removes a file of the documents, or of a folder among them.
    std::error_code deleteDocument(std::string_view name, std::string_view subFolder = {});

    // A file that the game ships. One that is not there is reported, once, and listed as missing.
    std::optional<std::string> readResource(std::string_view name);
    void reportMissing(std::string_view name);
    const std::set<std::string>& missing() const { return missing_; }

protected:
    // One read(2) of the file at `path`, which `readAtMost` has opened as `descriptor`. A test overrides it
    // to make the disk fail.
    virtual ssize_t readSome(const std::filesystem::path& path, int descriptor, std::span<char> into) const;

private:
    Folders folders_;
    std::set<std::string> missing_;
};

} // namespace morvane
