#include "platform/desktop/single_instance.hpp"

#include "platform/core/report.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <fstream>
#include <optional>
#include <span>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <utility>

namespace morvane {

namespace {

constexpr int HandOverAttempts = 20;
constexpr std::chrono::milliseconds HandOverPause{50};
constexpr std::size_t UrlsPerTake = 4;
constexpr int ClaimAttempts = 20;
// A claim file that does not yet name its game is taken for one that a game is writing, for so long after it
// was made: far longer than that takes, even on a busy machine.
constexpr std::chrono::seconds ClaimWriting{10};

// A URL travels with its closing zero. The first game may have claimed the folder and not yet opened the
// pipe, hence the attempts.
bool handOver(const std::filesystem::path& pipePath, const std::string& url) {
    const std::size_t size = url.size() + 1;
    if (size > PIPE_BUF) // a longer message might arrive in pieces
        return false;
    for (int attempt = 0; attempt < HandOverAttempts; ++attempt) {
        if (const int pipe = ::open(pipePath.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC); pipe >= 0) {
            const bool isWritten = ::write(pipe, url.c_str(), size) == static_cast<ssize_t>(size);
            ::close(pipe);
            return isWritten;
        }
        std::this_thread::sleep_for(HandOverPause);
    }
    return false;
}

// Who made a claim file: the machine's boot, and the process with the moment that it started and the
// namespace of process numbers that it is seen in, which together name one process even when its number is
// given again to another. The host name is written for the people who read the file, and for the games of
// earlier versions, which read four fields; a claim of theirs names no namespace.
struct Owner {
    std::string host;
    std::string boot;
    std::string pid;
    std::string started;
    std::string space;
};

enum class Claim { Made, Taken, Impossible };
enum class Verdict { Running, Ended, Vanished, Foreign };

std::string firstLineOf(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

// In clock ticks since the boot; empty if there is no such process, or if it has ended and waits to be
// reaped.
std::string startOf(const std::string& pid) {
    const std::string stat = firstLineOf("/proc/" + pid + "/stat");
    // The program's name comes second, in brackets, and may hold spaces and brackets of its own.
    const std::size_t nameEnd = stat.rfind(')');
    if (nameEnd == stat.npos)
        return {};
    std::istringstream fields(stat.substr(nameEnd + 1));
    std::string state;
    fields >> state;
    if (state == "Z" || state == "X")
        return {};
    std::string field;
    for (int number = 4; number <= 22; ++number) // the start is the 22nd field, the state the 3rd
        fields >> field;
    return fields ? field : std::string();
}

// The namespace of process numbers that this process is seen in, by its device and number.
std::string pidSpace() {
    struct stat space {};
    if (::stat("/proc/self/ns/pid", &space) != 0)
        return "unknown";
    return "pid:" + std::to_string(space.st_dev) + ':' + std::to_string(space.st_ino);
}

Owner thisGame() {
    std::array<char, HOST_NAME_MAX + 1> host{};
    ::gethostname(host.data(), host.size() - 1);
    const std::string pid = std::to_string(::getpid());
    return {host.data(), firstLineOf("/proc/sys/kernel/random/boot_id"), pid, startOf(pid), pidSpace()};
}

std::string textOf(const Owner& owner) {
    return owner.host + ' ' + owner.boot + ' ' + owner.pid + ' ' + owner.started + ' ' + owner.space + '\n';
}

// Nothing while the game that made the file has not yet written its name, whole, into it.
std::optional<Owner> ownerIn(int file) {
    std::array<char, 512> buffer;
    const ssize_t count = ::pread(file, buffer.data(), buffer.size(), 0);
    if (count <= 0 || buffer[static_cast<std::size_t>(count) - 1] != '\n')
        return std::nullopt;
    std::istringstream text(std::string(buffer.data(), static_cast<std::size_t>(count)));
    Owner owner;
    if (!(text >> owner.host >> owner.boot >> owner.pid >> owner.started))
        return std::nullopt;
    text >> owner.space;
    return owner;
}

// A process can be asked after only from its own namespace, and only in the same boot: in another namespace
// its number names another process, or none. Seen from elsewhere on the same boot, it may run. A claim of an
// earlier version is judged by its number, as that version judged it.
bool mayRun(const Owner& owner, const Owner& self) {
    if (owner.boot != self.boot)
        return false;
    if (!owner.space.empty() && owner.space != self.space)
        return true;
    return startOf(owner.pid) == owner.started;
}

bool isSameFile(const struct stat& one, const struct stat& other) {
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

bool isBeingWritten(const struct stat& file) {
    const auto made = std::chrono::system_clock::from_time_t(file.st_mtim.tv_sec);
    return std::chrono::system_clock::now() - made < ClaimWriting;
}

// Whether the game that made the claim file runs still: it does if it holds a lock on the file, where the
// file system has locks, or if the process that the file names runs. The name is read first, since the game
// locks the file before it writes it. The file is opened without waiting, so that a pipe or a device in its
// place holds no start: what is not a plain file is no claim of a game's, and is left to whoever made it.
Verdict judgeClaim(const std::filesystem::path& path, const Owner& self, struct stat& judged) {
    const int file = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file < 0)
        return errno == ENOENT ? Verdict::Vanished : errno == ELOOP ? Verdict::Foreign : Verdict::Running;
    const bool isKnown = ::fstat(file, &judged) == 0;
    if (isKnown && !S_ISREG(judged.st_mode)) {
        ::close(file);
        return Verdict::Foreign;
    }
    const std::optional<Owner> owner = ownerIn(file);
    const bool isLocked = ::flock(file, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(file);
    if (isLocked || !isKnown)
        return Verdict::Running;
    if (!owner)
        return isBeingWritten(judged) ? Verdict::Running : Verdict::Ended;
    return mayRun(*owner, self) ? Verdict::Running : Verdict::Ended;
}

// Puts a file back under its name only if nothing has taken that name meanwhile.
bool putBack(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // A file system that cannot rename so can still link.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    if (::link(from.c_str(), to.c_str()) != 0)
        return false;
    ::unlink(from.c_str());
    return true;
}

// Another start may have removed the same file at the same moment and made its own since, so what is moved
// aside is checked, and put back if it is not the file judged, unless yet another claim has taken its place:
// that one stays, and whatever was moved aside goes. Nothing is left under the name aside.
void removeLeftClaim(const std::filesystem::path& path, const struct stat& judged) {
    const std::filesystem::path aside = path.string() + '.' + std::to_string(::getpid());
    if (::rename(path.c_str(), aside.c_str()) != 0)
        return;
    if (struct stat moved{}; ::stat(aside.c_str(), &moved) != 0 || !isSameFile(moved, judged))
        putBack(aside, path);
    ::unlink(aside.c_str());
}

// The claim file that was made and written, held open for reading only from now on, and locked where the file
// system allows: a file held open for writing keeps its file system from being made read-only, as one in
// trouble may have to be while the game plays on.
int keepForReading(int written) {
    const int file = ::open(("/proc/self/fd/" + std::to_string(written)).c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return written;
    ::close(written);
    static_cast<void>(::flock(file, LOCK_EX | LOCK_NB));
    return file;
}

// The claim file is made only if there is none, and names its game. One that a game left that no longer runs
// is removed first. On success `descriptor` holds it open, and locked where the file system allows.
Claim makeClaim(const std::filesystem::path& path, int& descriptor, bool& isForeign) {
    const Owner self = thisGame();
    const std::string text = textOf(self);
    for (int attempt = 0; attempt < ClaimAttempts; ++attempt) {
        if (const int file = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600); file >= 0) {
            static_cast<void>(::flock(file, LOCK_EX | LOCK_NB));
            if (::write(file, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
                ::close(file);
                ::unlink(path.c_str());
                return Claim::Impossible;
            }
            descriptor = keepForReading(file);
            return Claim::Made;
        }
        if (errno != EEXIST)
            return Claim::Impossible;
        struct stat judged {};
        const Verdict verdict = judgeClaim(path, self, judged);
        isForeign = verdict == Verdict::Foreign;
        if (verdict == Verdict::Running || verdict == Verdict::Foreign)
            return Claim::Taken;
        if (verdict == Verdict::Ended)
            removeLeftClaim(path, judged);
    }
    return Claim::Taken;
}

} // namespace

SingleInstance::SingleInstance(const std::filesystem::path& folder, const std::string& url)
    : pipePath_(folder / ".instance") {
    if (!claim(folder)) {
        // The destructor does not run, and the lock goes with the descriptor.
        ::close(std::exchange(folder_, -1));
        std::string message = "already running with the data folder " + folder.string();
        if (isForeignClaim_)
            message += " (" + claimPath_.string() + " is not a claim file of the game's; remove it)";
        else if (!claimPath_.empty())
            message += " (" + claimPath_.string() + " says so; remove it if no game runs there)";
        if (!url.empty())
            message += handOver(pipePath_, url) ? "; the URL was handed to that game"
                                                : "; the URL could not be handed to that game";
        throw std::runtime_error(message);
    }
    // On a file system without named pipes the game runs all the same, and only receives no URLs.
    ::unlink(pipePath_.c_str());
    if (::mkfifo(pipePath_.c_str(), 0600) == 0)
        pipe_ = ::open(pipePath_.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
}

SingleInstance::~SingleInstance() {
    ::unlink(pipePath_.c_str());
    ::close(pipe_);
    struct stat held {};
    struct stat named {};
    if (!claimPath_.empty() && ::fstat(lock_, &held) == 0 && ::stat(claimPath_.c_str(), &named) == 0 &&
        isSameFile(held, named))
        ::unlink(claimPath_.c_str());
    ::close(lock_);
    ::close(folder_);
}

// False if another game holds the folder. Every game holds both the folder's lock, where it can be had, and
// the claim file, so that a start that could not lock the folder, for a moment or for good, still finds the
// game that did, and one that could still finds the game that could not. A folder that cannot be locked (a
// file system without locks, or a folder that may be entered but not listed, and so not opened) is claimed by
// the claim file alone.
bool SingleInstance::claim(const std::filesystem::path& folder) {
    folder_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool isLocked = folder_ >= 0 && ::flock(folder_, LOCK_EX | LOCK_NB) == 0;
    const int error = errno;
    if (!isLocked && error == EWOULDBLOCK)
        return false;

    const std::filesystem::path path = folder / ".instance.lock";
    const std::string why = "the data folder " + folder.string() + " cannot be locked (" +
                            std::generic_category().message(error) + ")";
    switch (makeClaim(path, lock_, isForeignClaim_)) {
    case Claim::Made:
        claimPath_ = path;
        if (!isLocked)
            report(why + ", so " + path.string() + " keeps other games out");
        return true;
    case Claim::Taken:
        claimPath_ = path;
        return false;
    case Claim::Impossible:
        if (!isLocked)
            report(why + ", and " + path.string() + " cannot be made: no other game is kept out");
        return true;
    }
    return true;
}

std::vector<std::string> SingleInstance::takeUrls() {
    if (urls_.empty())
        receive();
    std::vector<std::string> urls;
    while (!urls_.empty() && urls.size() < UrlsPerTake) {
        urls.push_back(std::move(urls_.front()));
        urls_.pop_front();
    }
    return urls;
}

// A hand-over is one message, ended by a zero and never longer than the pipe writes at once. So bytes that
// run past that without a zero are dropped up to the next one, and an empty message is none. One read at a
// time keeps what waits here to what one read brings.
void SingleInstance::receive() {
    std::array<char, PIPE_BUF> buffer;
    const ssize_t count = ::read(pipe_, buffer.data(), buffer.size());
    if (count <= 0)
        return;
    for (const char byte : std::span(buffer.data(), static_cast<std::size_t>(count))) {
        if (byte == '\0') {
            if (!isDropping_ && !received_.empty())
                urls_.push_back(std::move(received_));
            received_.clear();
            isDropping_ = false;
        } else if (isDropping_) {
            continue;
        } else if (received_.size() + 1 == PIPE_BUF) {
            received_.clear();
            isDropping_ = true;
        } else {
            received_.push_back(byte);
        }
    }
}

} // namespace morvane
