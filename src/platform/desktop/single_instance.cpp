#include "platform/desktop/single_instance.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <stdexcept>
#include <thread>

namespace morvane {

namespace {

constexpr int HandOverAttempts = 20;
constexpr std::chrono::milliseconds HandOverPause{50};

// A URL travels with its closing zero. The first game may have locked the folder and not yet opened the pipe,
// hence the attempts.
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

} // namespace

SingleInstance::SingleInstance(const std::filesystem::path& folder, const std::string& url)
    : pipePath_(folder / ".instance"), lock_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (::flock(lock_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        ::close(lock_);
        std::string message = "already running with the data folder " + folder.string();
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
    ::close(lock_);
}

std::optional<std::string> SingleInstance::takeUrl() {
    std::array<char, PIPE_BUF> buffer;
    if (const ssize_t count = ::read(pipe_, buffer.data(), buffer.size()); count > 0)
        received_.append(buffer.data(), static_cast<std::size_t>(count));
    const std::size_t end = received_.find('\0');
    if (end == received_.npos)
        return std::nullopt;
    std::string url = received_.substr(0, end);
    received_.erase(0, end + 1);
    return url;
}

} // namespace morvane
