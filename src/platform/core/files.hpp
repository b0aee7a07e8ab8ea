#pragma once

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace morvane {

enum class Folder { Documents, Caches, Temporary, Resource };

// What reading a file gave: its text, or else why it is of no use. Neither when the file is not there. A file
// that could not be read, for an error of the disk or of the system, for want of permission, or because it
// changed all the while, has a fault and is not damaged: what it holds may be sound.
struct FileText {
    std::optional<std::string> text;
    std::string fault;
    bool isUnread = false;

    bool isAbsent() const { return !text && fault.empty(); }
    bool isDamaged() const { return !text && !fault.empty() && !isUnread; }
};

// A file of the saved game that could not be read however long the start waited for it. The game ends on it,
// rather than start on a part of its save and write over the rest.
class UnreadableSave : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a plain file of at most `largest` bytes, by its full path, as `Files::readAtMost` reads one of its
// folders.
FileText readPlainFile(const std::filesystem::path& path, std::size_t largest);

// How long a start waits for a saved file, or its data folder, that the disk cannot give for a while: a disk
// or a network share that wakes up takes some seconds.
constexpr std::chrono::milliseconds StartPatience{15'000};

// Makes `step` again while it fails in a way that may pass, with an error of the disk or for want of memory
// or of descriptors: up to five times in some 300 ms, as a read is made again, and then now and then until
// `patience` has passed. Gives its last error.
std::error_code retryWhilePassing(const std::function<std::error_code()>& step,
                                  std::chrono::milliseconds patience = {});

struct Folders {
    std::filesystem::path documents;
    std::filesystem::path caches;
    std::filesystem::path temporary;
    std::filesystem::path resource; // the folder that holds "res/"
};

// The game's four folders. Names are relative to their folder, and one that would lead out of it names no
// file. It keeps the damaged files that wait to be kept aside under a lock, since the save writer and the
// keyring's lane find them from their threads; apart from those and the list of missing resources it keeps no
// state, so another thread may read and write through it. The list of missing resources is the game thread's
// alone: only the loading of what the game ships, on that thread, adds to it. A test overrides the writing
// operations to make a disk fail.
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
    // Nothing for a file that is absent, cannot be read or is larger than `LargestShipped`.
    std::optional<std::string> read(std::string_view name, Folder folder = Folder::Documents) const;
    // Only a plain file of at most `largest` bytes is read. The kind is looked at before the file is opened,
    // and the opening never blocks, so nothing here waits on a pipe or a device. A link to nothing is of no
    // use, not absent. A read that fails in a way that may pass, with an error of the disk or because the
    // file changed meanwhile, is made again, up to five times in some 300 ms, before its fault is given.
    virtual FileText readAtMost(std::string_view name, std::size_t largest,
                                Folder folder = Folder::Documents) const;
    // As `readAtMost`, for a file of the saved game in the documents. One that cannot be read is tried again
    // now and then, for as long as the patience; if it still cannot be, `UnreadableSave` is thrown, so that
    // nothing is kept aside or written over for it.
    FileText readSaved(std::string_view name, std::size_t largest) const;
    // Reads a plain file of the documents as `readSaved` judges it, in pieces, as far as `read` takes them
    // from the stream that it is given: a reader that stops early never has the rest read. Its text is not
    // kept, so a file that was read has an empty one.
    FileText readSavedThrough(std::string_view name, std::size_t largest,
                              const std::function<void(std::istream&)>& read) const;
    // How long `readSaved` waits; `StartPatience` unless a test sets it.
    void setPatience(std::chrono::milliseconds patience) { patience_ = patience; }
    // Far more than any picture or sound that the game ships, which are a few MiB at most.
    static constexpr std::size_t LargestShipped = 64 << 20;

    // Replaces the file atomically and durably, making its folders if need be. On failure the old file stays,
    // unless the folder could not be synced once the new one had taken its place: then either may be found
    // after a power cut. The text goes first to a draft beside it, which is gone afterwards. A draft that an
    // earlier run left and that cannot be removed is kept aside.
    virtual std::error_code write(std::string_view name, std::string_view text,
                                  Folder folder = Folder::Documents);
    virtual std::error_code remove(std::string_view name, Folder folder = Folder::Documents);
    // Within the documents. It needs neither space on the disk nor the right to read the file.
    virtual std::error_code rename(std::string_view from, std::string_view to);
    // Keeps a file of the documents that cannot be used as "<name>.damaged", or as ".damaged.2" and so on
    // unless one of those holds the same `text` already, and says so on stderr. One that cannot be moved now
    // is moved before anything is written over it, and nothing is until it has been. False if it is still
    // in the way.
    bool keepDamaged(std::string_view name, std::string_view reason,
                     const std::optional<std::string>& text = std::nullopt);
    // Makes the folder and any that it lies in; one that is there already is no failure.
    virtual std::error_code createDirectory(std::string_view name, Folder folder = Folder::Documents);
    // From now on the documents are the folder that stands there now. If it is moved or removed, nothing more
    // is written, removed or made in the documents, and that is said once: a new folder in its place would
    // hold a part of the game, and another start would play there beside this one.
    void holdDocuments();
    // The held documents have been moved or removed, which has been said; a failed save need not say more.
    bool hasLostDocuments() const { return hasLostDocuments_; }

    // Whether the folder is there and may be entered.
    bool existsDirectory(std::string_view name, Folder folder = Folder::Documents) const;
    // Removes a file of the documents, or of a folder among them.
    std::error_code deleteDocument(std::string_view name, std::string_view subFolder = {});

    // A file that the game ships. One that is not there is reported, once, and listed as missing. On the game
    // thread alone, as the list is.
    std::optional<std::string> readResource(std::string_view name);
    void reportMissing(std::string_view name);
    const std::set<std::string>& missing() const { return missing_; }

protected:
    // One read(2) of the file at `path`, which is open as `descriptor`. Every file is read through it, and a
    // test overrides it to make the disk fail.
    virtual ssize_t readSome(const std::filesystem::path& path, int descriptor, std::span<char> into) const;

private:
    class Attempt;
    class Pieces;
    // Why a damaged file is kept aside, and what it held if it could be read.
    struct Unkept {
        std::string reason;
        std::optional<std::string> text;
    };
    friend FileText readPlainFile(const std::filesystem::path& path, std::size_t largest);

    FileText readPlain(const std::filesystem::path& path, std::size_t largest) const;
    // Moves the file aside, as a free "<name>.damaged[.N]", and says so.
    std::error_code moveAside(std::string_view name, std::string_view reason,
                              const std::optional<std::string>& text);
    // Moves aside the damaged file of that name that could not be moved before, if it is still there.
    std::error_code clearWayFor(std::string_view name);
    // An error if the documents are held and the folder there is no longer the one held.
    std::error_code checkDocuments(Folder folder) const;
    // Reads again while `read` gives a file that could not be read, for as long as the patience.
    FileText readPatiently(std::string_view name, const std::function<FileText()>& read) const;

    Folders folders_;
    std::chrono::milliseconds patience_ = StartPatience;
    // The folder held, by its device and number, once `holdDocuments` is called.
    std::optional<std::pair<dev_t, ino_t>> heldDocuments_;
    mutable std::once_flag isGoneSaid_;
    mutable std::atomic<bool> hasLostDocuments_ = false;
    std::set<std::string> missing_;
    std::mutex unkeptMutex_;
    std::map<std::string, Unkept, std::less<>> unkept_;
};

} // namespace morvane
