// Preloaded into a game to give it a data folder on a disk that cannot be read for a while, as a disk or a
// network share that wakes up: every open of a file in FAILING_FOLDER fails with EIO for FAILING_FOR
// milliseconds from the first, or for ever if that is "ever". Folders themselves open.

#include <dlfcn.h>
#include <fcntl.h>

#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>

namespace {

using Clock = std::chrono::steady_clock;

bool fails(const char* path, int flags) {
    const char* folder = std::getenv("FAILING_FOLDER");
    const char* lasting = std::getenv("FAILING_FOR");
    if (folder == nullptr || lasting == nullptr || path == nullptr || (flags & O_DIRECTORY) != 0)
        return false;
    if (!std::string_view(path).starts_with(std::string(folder) + '/'))
        return false;
    if (std::string_view(lasting) == "ever")
        return true;
    static std::once_flag isStarted;
    static Clock::time_point first;
    std::call_once(isStarted, [] { first = Clock::now(); });
    return Clock::now() - first < std::chrono::milliseconds(std::atoll(lasting));
}

using Open = int (*)(const char*, int, ...);

int openThrough(const char* name, const char* path, int flags, va_list arguments) {
    const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) != 0 ? va_arg(arguments, mode_t) : 0;
    if (fails(path, flags)) {
        errno = EIO;
        return -1;
    }
    return reinterpret_cast<Open>(dlsym(RTLD_NEXT, name))(path, flags, mode);
}

} // namespace

// The C library names its parameters with reserved names, which these cannot take.
extern "C" {

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
int open(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const int descriptor = openThrough("open", path, flags, arguments);
    va_end(arguments);
    return descriptor;
}

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
int open64(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const int descriptor = openThrough("open64", path, flags, arguments);
    va_end(arguments);
    return descriptor;
}

} // extern "C"
