// Preloaded into a game to give it a data folder where locks cannot be had. FAULTS names the faults,
// separated by commas: "flock", a file system without locks (flock fails with ENOLCK), and "folder", a folder
// that its owner may write and enter but not list, which even root cannot open.

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <string_view>

namespace {

bool hasFault(std::string_view fault) {
    const char* faults = std::getenv("FAULTS");
    if (faults == nullptr)
        return false;
    for (std::string_view rest = faults; !rest.empty();) {
        const std::size_t comma = rest.find(',');
        if (rest.substr(0, comma) == fault)
            return true;
        rest = comma == rest.npos ? std::string_view() : rest.substr(comma + 1);
    }
    return false;
}

using Open = int (*)(const char*, int, ...);

int openThrough(const char* name, const char* path, int flags, va_list arguments) {
    if ((flags & O_DIRECTORY) != 0 && hasFault("folder")) {
        errno = EACCES;
        return -1;
    }
    const auto next = reinterpret_cast<Open>(dlsym(RTLD_NEXT, name));
    const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) != 0 ? va_arg(arguments, mode_t) : 0;
    return next(path, flags, mode);
}

} // namespace

// The C library names its parameters with reserved names, which these cannot take.
extern "C" {

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
int flock(int descriptor, int operation) {
    if (hasFault("flock")) {
        errno = ENOLCK;
        return -1;
    }
    using Flock = int (*)(int, int);
    return reinterpret_cast<Flock>(dlsym(RTLD_NEXT, "flock"))(descriptor, operation);
}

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
