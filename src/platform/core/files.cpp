#include "platform/core/files.hpp"

#include "platform/core/report.hpp"

#include <fmt/format.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <istream>
#include <thread>
#include <utility>

namespace morvane {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// The waits before each try after the first. A disk that falters, or another program that rewrites a file in
// place, is done within milliseconds; a disk that fails for good costs a start 300 ms a file.
constexpr std::array PausesBeforeRetrying{20ms, 40ms, 80ms, 160ms};
constexpr std::string_view DraftEnding = ".tmp";

std::error_code lastError() {
    return {errno, std::generic_category()};
}

// Whether a call that failed so may succeed a moment later: the disk, or the network under it, faltered, or
// the system was short of memory or of descriptors. A file that is absent, of no use or forbidden stays so.
bool isPassing(int error) {
    switch (error) {
    case EINTR:
    case EIO:
    case EAGAIN:
    case EBUSY:
    case ENOMEM:
    case ENFILE:
    case EMFILE:
    case ESTALE:
    case ETIMEDOUT:
        return true;
    default:
        return false;
    }
}

// A folder that may not be written, or is read-only.
bool isForbidden(const std::error_code& error) {
    return error == std::errc::read_only_file_system || error == std::errc::permission_denied ||
           error == std::errc::operation_not_permitted;
}

// Makes `attempt` again while it says that its fault may pass, once for each of `PausesBeforeRetrying`.
template <class Attempt>
auto retried(const Attempt& attempt) {
    for (std::size_t tries = 0;; ++tries) {
        bool mayPass = false;
        auto result = attempt(mayPass);
        if (!mayPass || tries == PausesBeforeRetrying.size())
            return result;
        std::this_thread::sleep_for(PausesBeforeRetrying.at(tries));
    }
}

// Between two rounds of tries while a start waits for the disk: soon at first, then every second.
std::chrono::milliseconds pauseInWaiting(int round) {
    return std::min(std::chrono::milliseconds(100 << std::min(round, 4)), std::chrono::milliseconds(1000));
}

class Descriptor {
public:
    Descriptor(const fs::path& path, int flags) : number_(::open(path.c_str(), flags | O_CLOEXEC, 0600)) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    // A file that was only read has given what it holds, whatever its closing says.
    ~Descriptor() {
        if (isOpen())
            ::close(number_);
    }

    bool isOpen() const { return number_ >= 0; }
    int number() const { return number_; }
    // A file that was written is whole only if it closes well: a file system over a network may say only now
    // that the writing failed.
    std::error_code close() {
        return ::close(std::exchange(number_, -1)) == 0 ? std::error_code() : lastError();
    }

private:
    int number_;
};

std::error_code writeAndSync(const fs::path& path, std::string_view text) {
    Descriptor file(path, O_WRONLY | O_CREAT | O_EXCL);
    if (!file.isOpen())
        return lastError();
    while (!text.empty()) {
        const ssize_t written = ::write(file.number(), text.data(), text.size());
        // A file system that takes nothing, and gives no error, would hold the save for ever.
        if (written == 0)
            return std::make_error_code(std::errc::io_error);
        if (written > 0)
            text.remove_prefix(static_cast<std::size_t>(written));
        else if (errno != EINTR)
            return lastError();
    }
    if (::fsync(file.number()) != 0)
        return lastError();
    return file.close();
}

// A rename or a removal survives a power cut only once its folder has been synced. A folder that may be
// written but not read cannot be opened for it, and some file systems sync no folder: there it lasts as the
// file system keeps it.
std::error_code syncFolderOf(const fs::path& path) {
    const Descriptor folder(path.parent_path(), O_RDONLY | O_DIRECTORY);
    if (!folder.isOpen())
        return errno == EACCES ? std::error_code() : lastError();
    if (::fsync(folder.number()) == 0 || errno == EINVAL)
        return {};
    return lastError();
}

// Why a file of that kind and size is of no use; nothing when it is.
std::optional<std::string> faultOfKind(const struct stat& status, std::size_t largest) {
    if (S_ISDIR(status.st_mode))
        return "it is a folder";
    if (!S_ISREG(status.st_mode))
        return "it is not a plain file";
    if (static_cast<std::uintmax_t>(status.st_size) > largest)
        return fmt::format("it is larger than {} bytes", largest);
    return std::nullopt;
}

bool isSameVersion(const struct stat& before, const struct stat& after) {
    return before.st_size == after.st_size && before.st_mtim.tv_sec == after.st_mtim.tv_sec &&
           before.st_mtim.tv_nsec == after.st_mtim.tv_nsec;
}

// A fault of what stands at the path, looked at before it is opened, so that opening it cannot block; nothing
// if it is a plain file within the limit, and `mayPass` set if the fault may pass. A link that leads nowhere,
// or round in a circle, stands there all the same, and may have held what was saved.
std::optional<FileText> faultBeforeOpening(const fs::path& path, std::size_t largest, bool& mayPass) {
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0) {
        if (auto fault = faultOfKind(status, largest))
            return FileText{.fault = std::move(*fault)};
        return std::nullopt;
    }
    const int error = errno;
    if (error == ENOENT && ::lstat(path.c_str(), &status) == 0)
        return FileText{.fault = "it is a link to nothing"};
    if (error == ENOENT || error == ENOTDIR)
        return FileText{};
    mayPass = isPassing(error);
    return FileText{.fault = std::error_code(error, std::generic_category()).message(),
                    .isUnread = error != ELOOP};
}

} // namespace

// One try at reading a plain file. Each call that fails is looked into by `unread`, which notes whether the
// fault may pass; so may a read that the file's own size belies.
class Files::Attempt {
public:
    Attempt(const Files& files, const fs::path& path) : files_(files), path_(path) {}

    FileText read(std::size_t largest);
    FileText readThrough(std::size_t largest, const std::function<void(std::istream&)>& read);
    bool mayPass() const { return mayPass_; }

private:
    // A fault of the file, or nothing once it is open as a plain file within the limit.
    std::optional<FileText> open(const Descriptor& file, std::size_t largest, struct stat& status);
    // The file is there, and could not be read.
    FileText unread() {
        const int error = errno;
        mayPass_ = isPassing(error);
        return {.fault = std::error_code(error, std::generic_category()).message(), .isUnread = true};
    }

    const Files& files_;
    const fs::path& path_;
    bool mayPass_ = false;
};

// The text of an open file, handed to a reader a piece at a time. A read that fails, or that goes past the
// limit, ends the text there, and is noted.
class Files::Pieces : public std::streambuf {
public:
    Pieces(const Files& files, const fs::path& path, int descriptor, std::size_t largest)
        : files_(files), path_(path), descriptor_(descriptor), largest_(largest) {}

    const std::optional<FileText>& fault() const { return fault_; }
    bool isEnded() const { return isEnded_; }
    std::size_t given() const { return given_; }

protected:
    int_type underflow() override {
        if (gptr() < egptr())
            return traits_type::to_int_type(*gptr());
        while (!fault_ && !isEnded_) {
            const ssize_t count = files_.readSome(path_, descriptor_, buffer_);
            if (count < 0 && errno == EINTR)
                continue;
            if (count < 0) {
                fault_ = FileText{.fault = lastError().message(), .isUnread = true};
            } else if (count == 0) {
                isEnded_ = true;
            } else if (static_cast<std::size_t>(count) > largest_ - given_) {
                fault_ = FileText{.fault = fmt::format("it is larger than {} bytes", largest_)};
            } else {
                given_ += static_cast<std::size_t>(count);
                setg(buffer_.data(), buffer_.data(), buffer_.data() + count);
                return traits_type::to_int_type(*gptr());
            }
        }
        return traits_type::eof();
    }

private:
    const Files& files_;
    const fs::path& path_;
    int descriptor_;
    std::size_t largest_;
    std::size_t given_ = 0;
    std::optional<FileText> fault_;
    bool isEnded_ = false;
    std::array<char, 65536> buffer_{};
};

std::optional<FileText> Files::Attempt::open(const Descriptor& file, std::size_t largest,
                                             struct stat& status) {
    if (!file.isOpen() || ::fstat(file.number(), &status) != 0)
        return unread();
    if (auto fault = faultOfKind(status, largest))
        return FileText{.fault = std::move(*fault)};
    return std::nullopt;
}

FileText Files::Attempt::read(std::size_t largest) {
    if (auto fault = faultBeforeOpening(path_, largest, mayPass_))
        return std::move(*fault);
    struct stat status {};
    const Descriptor file(path_, O_RDONLY | O_NONBLOCK | O_NOCTTY);
    if (auto fault = open(file, largest, status))
        return std::move(*fault);

    // Its size is known and within the limit, so the text is made once, not grown by doubling.
    std::string text;
    text.reserve(static_cast<std::size_t>(status.st_size));
    std::array<char, 65536> buffer;
    while (const ssize_t count = files_.readSome(path_, file.number(), buffer)) {
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return unread();
        if (static_cast<std::size_t>(count) > largest - text.size())
            return {.fault = fmt::format("it is larger than {} bytes", largest)};
        text.append(buffer.data(), static_cast<std::size_t>(count));
    }
    // Another program was rewriting it in place.
    struct stat after {};
    if (::fstat(file.number(), &after) != 0)
        return unread();
    if (text.size() != static_cast<std::uintmax_t>(status.st_size) || !isSameVersion(status, after)) {
        mayPass_ = true;
        return {.fault = "it changed while it was read", .isUnread = true};
    }
    return {.text = std::move(text)};
}

FileText Files::Attempt::readThrough(std::size_t largest, const std::function<void(std::istream&)>& read) {
    if (auto fault = faultBeforeOpening(path_, largest, mayPass_))
        return std::move(*fault);
    struct stat status {};
    const Descriptor file(path_, O_RDONLY | O_NONBLOCK | O_NOCTTY);
    if (auto fault = open(file, largest, status))
        return std::move(*fault);

    Pieces pieces(files_, path_, file.number(), largest);
    std::istream stream(&pieces);
    read(stream);
    if (const auto& fault = pieces.fault()) {
        mayPass_ = fault->isUnread;
        return *fault;
    }
    // What was read as far as the reader went must be of one version of the file.
    struct stat after {};
    if (::fstat(file.number(), &after) != 0)
        return unread();
    if ((pieces.isEnded() && pieces.given() != static_cast<std::uintmax_t>(status.st_size)) ||
        !isSameVersion(status, after)) {
        mayPass_ = true;
        return {.fault = "it changed while it was read", .isUnread = true};
    }
    return {.text = std::string()};
}

FileText readPlainFile(const fs::path& path, std::size_t largest) {
    return Files(Folders{}).readPlain(path, largest);
}

std::error_code retryWhilePassing(const std::function<std::error_code()>& step,
                                  std::chrono::milliseconds patience) {
    const auto start = std::chrono::steady_clock::now();
    for (int round = 0;; ++round) {
        const std::error_code error = retried([&step](bool& mayPass) {
            const std::error_code failure = step();
            mayPass = failure && isPassing(failure.value());
            return failure;
        });
        if (!error || !isPassing(error.value()) || std::chrono::steady_clock::now() - start >= patience)
            return error;
        std::this_thread::sleep_for(pauseInWaiting(round));
    }
}

fs::path Files::pathOf(std::string_view name, Folder folder) const {
    const fs::path relative = fs::path(name).lexically_normal();
    if (relative.empty() || relative.is_absolute() || *relative.begin() == ".." ||
        name.find('\0') != name.npos)
        return {};
    switch (folder) {
    case Folder::Documents:
        return folders_.documents / relative;
    case Folder::Caches:
        return folders_.caches / relative;
    case Folder::Temporary:
        return folders_.temporary / relative;
    case Folder::Resource:
        return folders_.resource / relative;
    }
    return {};
}

bool Files::exists(std::string_view name, Folder folder) const {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(pathOf(name, folder), ignored));
}

std::optional<std::string> Files::read(std::string_view name, Folder folder) const {
    return readAtMost(name, LargestShipped, folder).text;
}

FileText Files::readAtMost(std::string_view name, std::size_t largest, Folder folder) const {
    const fs::path path = pathOf(name, folder);
    if (path.empty())
        return {};
    return readPlain(path, largest);
}

FileText Files::readSaved(std::string_view name, std::size_t largest) const {
    return readPatiently(name, [&] { return readAtMost(name, largest); });
}

FileText Files::readSavedThrough(std::string_view name, std::size_t largest,
                                 const std::function<void(std::istream&)>& read) const {
    const fs::path path = pathOf(name);
    if (path.empty())
        return {};
    return readPatiently(name, [&] {
        return retried([&](bool& mayPass) {
            Attempt attempt(*this, path);
            FileText found = attempt.readThrough(largest, read);
            mayPass = attempt.mayPass();
            return found;
        });
    });
}

FileText Files::readPatiently(std::string_view name, const std::function<FileText()>& read) const {
    const auto start = std::chrono::steady_clock::now();
    for (int round = 0;; ++round) {
        FileText found = read();
        if (!found.isUnread)
            return found;
        if (std::chrono::steady_clock::now() - start >= patience_)
            throw UnreadableSave(
                fmt::format("cannot read {} ({}), so the game ends without changing its save",
                            pathOf(name).string(), found.fault));
        std::this_thread::sleep_for(pauseInWaiting(round));
    }
}

FileText Files::readPlain(const fs::path& path, std::size_t largest) const {
    return retried([&](bool& mayPass) {
        Attempt attempt(*this, path);
        FileText found = attempt.read(largest);
        mayPass = attempt.mayPass();
        return found;
    });
}

ssize_t Files::readSome(const fs::path&, int descriptor, std::span<char> into) const {
    return ::read(descriptor, into.data(), into.size());
}

std::error_code Files::write(std::string_view name, std::string_view text, Folder folder) {
    const fs::path path = pathOf(name, folder);
    if (path.empty())
        return std::make_error_code(std::errc::invalid_argument);
    if (const std::error_code error = checkDocuments(folder))
        return error;
    if (folder == Folder::Documents) {
        if (const std::error_code error = clearWayFor(name))
            return error;
    }
    // The folder itself is made too: one that the game has never written to may not be there yet.
    const fs::path within = fs::path(name).lexically_normal().parent_path();
    createDirectory(within.empty() ? "." : within.native(), folder);

    // A draft left by a run that was stopped is never opened again: it could be a pipe, which would hold the
    // write for ever. One that cannot be removed, such as a folder that holds something, is kept aside
    // whatever it holds. A folder that may not be written to, or is read-only, removes nothing, and the
    // write fails there as it would have anyway: the draft is not in the way of it, and it is not damaged.
    const std::string draftName = std::string(name).append(DraftEnding);
    const fs::path draft = pathOf(draftName, folder);
    std::error_code error;
    if (!fs::remove(draft, error) && error) {
        if (isForbidden(error) || !exists(draftName, folder))
            return error;
        if (folder == Folder::Documents &&
            moveAside(draftName, "it is in the way of a draft and cannot be removed", std::nullopt))
            return error;
    }
    error = writeAndSync(draft, text);
    if (!error)
        fs::rename(draft, path, error);
    if (error) {
        std::error_code ignored;
        fs::remove(draft, ignored);
        return error;
    }
    return syncFolderOf(path);
}

std::error_code Files::remove(std::string_view name, Folder folder) {
    if (const std::error_code error = checkDocuments(folder))
        return error;
    const fs::path path = pathOf(name, folder);
    if (::unlink(path.c_str()) != 0)
        return lastError();
    return syncFolderOf(path);
}

std::error_code Files::rename(std::string_view from, std::string_view to) {
    const fs::path path = pathOf(to);
    if (path.empty())
        return std::make_error_code(std::errc::invalid_argument);
    if (const std::error_code error = checkDocuments(Folder::Documents))
        return error;
    std::error_code error;
    fs::rename(pathOf(from), path, error);
    return error ? error : syncFolderOf(path);
}

bool Files::keepDamaged(std::string_view name, std::string_view reason,
                        const std::optional<std::string>& text) {
    const std::lock_guard lock(unkeptMutex_);
    // The text, which may be large, is copied only if the file has to wait.
    if (moveAside(name, reason, text)) {
        unkept_.insert_or_assign(std::string(name), Unkept{.reason = std::string(reason), .text = text});
        return false;
    }
    if (const auto found = unkept_.find(name); found != unkept_.end())
        unkept_.erase(found);
    return true;
}

std::error_code Files::moveAside(std::string_view name, std::string_view reason,
                                 const std::optional<std::string>& text) {
    // An earlier copy is read only as far as the text it is compared with, so a huge one costs nothing.
    const auto holds = [this, &text](const std::string& kept) {
        return text && readAtMost(kept, text->size()).text == text;
    };
    std::string kept = fmt::format("{}.damaged", name);
    for (int number = 2; exists(kept) && !holds(kept); ++number)
        kept = fmt::format("{}.damaged.{}", name, number);

    // One that has left its name has been moved, even if its folder could not be synced afterwards; one that
    // was never there, or has gone meanwhile, is not said to be kept.
    const std::error_code error = rename(name, kept);
    if (error && exists(name)) {
        report(
            fmt::format("{} is damaged ({}) and could not be kept aside: {}", name, reason, error.message()));
        return error;
    }
    if (error && !exists(kept))
        return {};
    report(fmt::format("{} is damaged ({}); it is kept as {}", name, reason, kept));
    return {};
}

std::error_code Files::clearWayFor(std::string_view name) {
    const std::lock_guard lock(unkeptMutex_);
    const auto found = unkept_.find(name);
    if (found == unkept_.end())
        return {};
    // One that has gone meanwhile needs no keeping.
    if (exists(name)) {
        if (const std::error_code error = moveAside(name, found->second.reason, found->second.text))
            return error;
    }
    unkept_.erase(found);
    return {};
}

std::error_code Files::createDirectory(std::string_view name, Folder folder) {
    const fs::path path = pathOf(name, folder);
    if (path.empty())
        return std::make_error_code(std::errc::invalid_argument);
    if (const std::error_code error = checkDocuments(folder))
        return error;
    std::error_code error;
    fs::create_directories(path, error);
    return error;
}

void Files::holdDocuments() {
    struct stat status {};
    if (::stat(folders_.documents.c_str(), &status) == 0)
        heldDocuments_.emplace(status.st_dev, status.st_ino);
}

std::error_code Files::checkDocuments(Folder folder) const {
    if (folder != Folder::Documents || !heldDocuments_)
        return {};
    struct stat status {};
    const bool isThere = ::stat(folders_.documents.c_str(), &status) == 0;
    if (isThere && std::pair(status.st_dev, status.st_ino) == *heldDocuments_)
        return {};
    // A disk that falters is not a folder that has gone.
    if (!isThere && isPassing(errno))
        return lastError();
    std::call_once(isGoneSaid_, [this] {
        hasLostDocuments_ = true;
        report(fmt::format("the data folder {} has been moved or removed, so the game saves no more",
                           folders_.documents.string()));
    });
    return std::make_error_code(std::errc::no_such_file_or_directory);
}

bool Files::existsDirectory(std::string_view name, Folder folder) const {
    const fs::path path = pathOf(name, folder);
    std::error_code ignored;
    return fs::is_directory(path, ignored) && ::access(path.c_str(), X_OK) == 0;
}

std::error_code Files::deleteDocument(std::string_view name, std::string_view subFolder) {
    if (name.empty())
        return std::make_error_code(std::errc::invalid_argument);
    return remove(subFolder.empty() ? std::string(name) : (fs::path(subFolder) / name).native());
}

std::optional<std::string> Files::readResource(std::string_view name) {
    auto content = read(name, Folder::Resource);
    if (!content)
        reportMissing(name);
    return content;
}

void Files::reportMissing(std::string_view name) {
    if (missing_.emplace(name).second)
        report("missing resource: " + std::string(name));
}

} // namespace morvane
