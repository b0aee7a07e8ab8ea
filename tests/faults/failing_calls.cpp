/*
 * Defines some of the C library's file functions anew, so that a test can make chosen calls fail
 * or run code around a rename. The objects a test creates hold nothing themselves: they fill in
 * one of two plans shared by the whole program and disarm it when destroyed. Each replaced
 * function asks the plan first, and otherwise passes the call on to the next definition of the
 * same name.
 */
#include "faults/failing_calls.hpp"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>

namespace morvane::testing {

namespace {

struct Plan {
    // Read without the mutex, so that calls take no lock while nothing is planned. The other
    // members are used only under the mutex.
    std::atomic<bool> isArmed = false;
    std::mutex mutex;
    Call call = Call::Write;
    std::string path;
    int error = 0;
    int passing = 0;
    int times = 0;
    int failed = 0;
};

Plan& plan() {
    // Built at first use, so that a call made while other static objects are being set up, before
    // main, finds it ready.
    static Plan planned;
    return planned;
}

struct Around {
    std::atomic<bool> isArmed = false;
    std::mutex mutex;
    std::string path;
    std::function<void()> before;
    std::function<void()> after;
};

Around& around() {
    static Around planned;
    return planned;
}

// What is to run around this rename, once.
std::pair<std::function<void()>, std::function<void()>> aroundRenameOf(const char* path) {
    Around& planned = around();
    if (!planned.isArmed)
        return {};
    const std::lock_guard lock(planned.mutex);
    if (planned.path != path)
        return {};
    // Disarmed before the functions are handed out, so a rename that they make themselves does not
    // start them again. They run after this returns, with the mutex free.
    planned.isArmed = false;
    return {std::move(planned.before), std::move(planned.after)};
}

std::string pathOf(int descriptor) {
    std::array<char, 4096> path{};
    const std::string link = "/proc/self/fd/" + std::to_string(descriptor);
    const ssize_t length = ::readlink(link.c_str(), path.data(), path.size());
    // readlink() writes no terminator, so the length decides where the path ends. A failure gives
    // an empty string.
    return length > 0 ? std::string(path.data(), static_cast<std::size_t>(length)) : std::string();
}

// The error with which this call goes wrong, if it does. The path is found only while a failure is planned.
template <class Path>
std::optional<int> failure(Call call, const Path& path) {
    Plan& planned = plan();
    if (!planned.isArmed)
        return std::nullopt;
    const std::lock_guard lock(planned.mutex);
    // The path is asked for last, as it may cost a system call. It is found under the mutex, so
    // finding it must not use a function replaced here, which would lock the same mutex again.
    if (planned.call != call || planned.times == 0 || path() != planned.path)
        return std::nullopt;
    // With `passing` 1 and `times` 2, the first matching call goes well, the second and third
    // fail, and later ones go well because `times` is 0.
    if (planned.passing > 0) {
        --planned.passing;
        return std::nullopt;
    }
    --planned.times;
    ++planned.failed;
    return planned.error;
}

// The C library's own, or the sanitizer's that stands before it.
template <class Function>
Function* next(const char* name) {
    // RTLD_NEXT looks past this program's own definition. A plain call by name would come back to
    // the replacement without end.
    return reinterpret_cast<Function*>(::dlsym(RTLD_NEXT, name));
}

} // namespace

FailingCall::FailingCall(Call call, const std::filesystem::path& path, int error, int passing, int times) {
    Plan& planned = plan();
    const std::lock_guard lock(planned.mutex);
    planned.call = call;
    // Descriptors are traced back to resolved paths, so the plan needs one too. The file itself
    // need not exist yet. The calls that take a name are compared by the name as given, and so
    // match only in this form.
    planned.path = std::filesystem::weakly_canonical(path).string();
    planned.error = error;
    planned.passing = passing;
    planned.times = times;
    planned.failed = 0;
    // Armed last: resolving the path above may itself call the replaced stat(), which would then
    // wait for the mutex held here.
    planned.isArmed = true;
}

FailingCall::~FailingCall() {
    plan().isArmed = false;
}

AroundRename::AroundRename(const std::filesystem::path& path, std::function<void()> before,
                           std::function<void()> after) {
    Around& planned = around();
    const std::lock_guard lock(planned.mutex);
    // Kept as it is spelled, not resolved: the rename must name the file in just the same way.
    planned.path = path.string();
    planned.before = std::move(before);
    planned.after = std::move(after);
    planned.isArmed = true;
}

AroundRename::~AroundRename() {
    around().isArmed = false;
}

int FailingCall::failed() const {
    Plan& planned = plan();
    const std::lock_guard lock(planned.mutex);
    return planned.failed;
}

} // namespace morvane::testing

using morvane::testing::aroundRenameOf;
using morvane::testing::Call;
using morvane::testing::failure;
using morvane::testing::next;
using morvane::testing::pathOf;

// Named as the C library's headers name them.
extern "C" {

ssize_t write(int __fd, const void* __buf, size_t __n) {
    // The optional tells a planned error of 0 from no failure at all, so a write can fail while
    // reporting none.
    if (const auto error = failure(Call::Write, [__fd] { return pathOf(__fd); })) {
        errno = *error;
        return *error == 0 ? 0 : -1;
    }
    return next<ssize_t(int, const void*, size_t)>("write")(__fd, __buf, __n);
}

int fsync(int __fd) {
    if (const auto error = failure(Call::Fsync, [__fd] { return pathOf(__fd); })) {
        errno = *error;
        return -1;
    }
    return next<int(int)>("fsync")(__fd);
}

int close(int __fd) {
    // Asked before the descriptor is closed, since afterwards it no longer leads to a path. The
    // error is set after the real close, which may change errno itself.
    const auto error = failure(Call::Close, [__fd] { return pathOf(__fd); });
    const int closed = next<int(int)>("close")(__fd);
    if (!error)
        return closed;
    errno = *error;
    return -1;
}

int stat(const char* __file, struct stat* __buf) noexcept {
    if (const auto error = failure(Call::Stat, [__file] { return std::string(__file); })) {
        errno = *error;
        return -1;
    }
    return next<int(const char*, struct stat*)>("stat")(__file, __buf);
}

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
int open(const char* __file, int __oflag, ...) {
    va_list arguments;
    va_start(arguments, __oflag);
    const mode_t mode = (__oflag & (O_CREAT | O_TMPFILE)) != 0 ? va_arg(arguments, mode_t) : 0;
    va_end(arguments);
    if (const auto error = failure(Call::Open, [__file] { return std::string(__file); })) {
        errno = *error;
        return -1;
    }
    return next<int(const char*, int, ...)>("open")(__file, __oflag, mode);
}

int rename(const char* __old, const char* __new) noexcept {
    if (const auto error = failure(Call::Rename, [__old] { return std::string(__old); })) {
        errno = *error;
        return -1;
    }
    // A rename that was made to fail has already returned, so the functions stay planned for the
    // next one. They must let no exception out, as this function is noexcept and the program would
    // end.
    const auto [before, after] = aroundRenameOf(__old);
    if (before)
        before();
    const int renamed = next<int(const char*, const char*)>("rename")(__old, __new);
    // Kept over `after`, whose own calls may change errno, so that the caller sees the error of
    // the rename itself.
    const int error = errno;
    if (after)
        after();
    errno = error;
    return renamed;
}
}
