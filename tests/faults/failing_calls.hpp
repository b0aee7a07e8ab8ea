#pragma once

#include <filesystem>
#include <functional>

namespace morvane::testing {

// The system calls of a test program that can be made to go wrong, as on a disk or a file system in trouble.
// A program that links this has them in place of the C library's, which they call while nothing goes wrong.
enum class Call { Write, Fsync, Close, Stat, Rename, Open };

// While it lasts, the calls of `call` on the file or folder at `path` go wrong: after `passing` of them that
// go well, the next `times` fail with `error`. A write that fails with no error writes nothing and says that
// it has, as a broken file system may. A close that fails has closed the file all the same. One at a time.
class FailingCall {
public:
    FailingCall(Call call, const std::filesystem::path& path, int error, int passing = 0, int times = 1);
    FailingCall(const FailingCall&) = delete;
    FailingCall& operator=(const FailingCall&) = delete;
    ~FailingCall();

    // How many calls have gone wrong so far.
    int failed() const;
};

// While it lasts, the first rename of the file at `path` is surrounded by what another program does in those
// moments: `before` runs just before it, `after` just after it.
class AroundRename {
public:
    AroundRename(const std::filesystem::path& path, std::function<void()> before,
                 std::function<void()> after);
    AroundRename(const AroundRename&) = delete;
    AroundRename& operator=(const AroundRename&) = delete;
    ~AroundRename();
};

} // namespace morvane::testing
