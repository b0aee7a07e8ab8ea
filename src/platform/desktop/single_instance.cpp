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
#include <fstream>
#include <optional>
#include <span>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <thread>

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

// Who made a claim file: the machine, its boot, and the process with the moment that it started, which
// together name one process even when its number is given again to another.
struct Owner {
    std::string host;
    std::string boot;
    std::string pid;
    std::string started;
};

enum class Claim { Made, Taken, Impossible };
enum class Verdict { Running, Ended, Vanished };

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

Owner thisGame() {
    std::array<char, HOST_NAME_MAX + 1> host{};
    ::gethostname(host.data(), host.size() - 1);
    const std::string pid = std::to_string(::getpid());
    return {host.data(), firstLineOf("/proc/sys/kernel/random/boot_id"), pid, startOf(pid)};
}

std::string textOf(const Owner& owner) {
    return owner.host + ' ' + owner.boot + ' ' + owner.pid + ' ' + owner.started + '\n';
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
    return owner;
}

// A game on another machine cannot be asked after, so it may run.
bool mayRun(const Owner& owner, const Owner& self) {
    if (owner.host != self.host)
        return true;
    return owner.boot == self.boot && startOf(owner.pid) == owner.started;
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
// locks the file before it writes it.
Verdict judgeClaim(const std::filesystem::path& path, const Owner& self, struct stat& judged) {
    const int file = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (file < 0)
        return errno == ENOENT ? Verdict::Vanished : Verdict::Running;
    const std::optional<Owner> owner = ownerIn(file);
    const bool isLocked = ::flock(file, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    const bool isKnown = ::fstat(file, &judged) == 0;
    ::close(file);
    if (isLocked || !isKnown)
        return Verdict::Running;
    if (!owner)
        return isBeingWritten(judged) ? Verdict::Running : Verdict::Ended;
    return mayRun(*owner, self) ? Verdict::Running : Verdict::Ended;
}

// Another start may have removed the same file at the same moment and made its own since, so what is moved
// aside is checked, and put back if it is not the file judged.
void removeLeftClaim(const std::filesystem::path& path, const struct stat& judged) {
    const std::filesystem::path aside = path.string() + '.' + std::to_string(::getpid());
    if (::rename(path.c_str(), aside.c_str()) != 0)
        return;
    if (struct stat moved{}; ::stat(aside.c_str(), &moved) != 0 || !isSameFile(moved, judged))
        ::rename(aside.c_str(), path.c_str());
    ::unlink(aside.c_str());
}

// The claim file is made only if there is none, and names its game. One that a game left that no longer runs
// is removed first. On success `descriptor` holds it open, and locked where the file system allows.
Claim makeClaim(const std::filesystem::path& path, int& descriptor) {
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
            descriptor = file;
            return Claim::Made;
        }
        if (errno != EEXIST)
            return Claim::Impossible;
        struct stat judged {};
        const Verdict verdict = judgeClaim(path, self, judged);
        if (verdict == Verdict::Running)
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
        std::string message = "already running with the data folder " + folder.string();
        if (!claimPath_.empty())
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
}

// False if another game holds the folder. A folder that cannot be locked (a file system without locks, or a
// folder that may be entered but not listed, and so not opened) is claimed by the claim file instead.
bool SingleInstance::claim(const std::filesystem::path& folder) {
    lock_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lock_ >= 0 && ::flock(lock_, LOCK_EX | LOCK_NB) == 0)
        return true;
    const int error = errno;
    ::close(lock_);
    lock_ = -1;
    if (error == EWOULDBLOCK)
        return false;

    const std::filesystem::path path = folder / ".instance.lock";
    const std::string why = "the data folder " + folder.string() + " cannot be locked (" +
                            std::generic_category().message(error) + ")";
    switch (makeClaim(path, lock_)) {
    case Claim::Made:
        claimPath_ = path;
        report(why + ", so " + path.string() + " keeps other games out");
        return true;
    case Claim::Taken:
        claimPath_ = path;
        return false;
    case Claim::Impossible:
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
