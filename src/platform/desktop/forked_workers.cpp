/*
 * Runs queued work in forked children, one at a time, and brings each result back through a pipe.
 * Calling run merely queues a job; poll starts the one at the front, collects its bytes and, once
 * the child has ended, calls the listener. A result counts only if the child also exited with
 * success, so partial output is never delivered.
 */
#include "platform/desktop/forked_workers.hpp"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <fstream>

namespace morvane {

namespace {

constexpr rlim_t ProcessorSeconds = 2;
// For a child that is stuck without using the processor.
constexpr unsigned WallSeconds = 20;
constexpr rlim_t ExtraMemory = rlim_t{512} << 20U;
constexpr std::size_t MaxResultBytes = std::size_t{1} << 20U;

// The hard limit goes down with the soft one, so an unprivileged child cannot raise it again.
void limit(int resource, rlim_t amount) {
    const rlimit both{amount, amount};
    ::setrlimit(resource, &both);
}

void confine() {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    ::prctl(PR_SET_DUMPABLE, 0);
    ::alarm(WallSeconds);
    limit(RLIMIT_CPU, ProcessorSeconds);
    // The address space limit also counts what the child inherited from the game, so the allowance
    // is added to the present size. With 262144 pages of 4096 bytes, 1 GiB, the limit becomes 1.5
    // GiB.
    if (rlim_t pages = 0; std::ifstream("/proc/self/statm") >> pages)
        limit(RLIMIT_AS, pages * static_cast<rlim_t>(::getpagesize()) + ExtraMemory);
}

// It must never return into the game, nor run the game's exit handlers.
[[noreturn]] void serve(const Workers::Work& work, int output) {
    confine();
    try {
        const std::string result = work();
        // A result over 1 MiB or a short write is a failure; an empty result is a success.
        const bool isSent = result.size() <= MaxResultBytes &&
                            ::write(output, result.data(), result.size()) == std::ssize(result);
        ::_exit(isSent ? EXIT_SUCCESS : EXIT_FAILURE);
    } catch (...) {
        ::_exit(EXIT_FAILURE);
    }
}

} // namespace

// One piece of work and, while it runs, its process and the reading end of its pipe. Both are -1
// when there is nothing to kill or close.
class ForkedWorkers::Child : public Job {
public:
    Child(Work work, Listener listener) : work_(std::move(work)), listener_(std::move(listener)) {}
    ~Child() override { stop(); }

    // Starts the work, or takes what it has sent since. At its end the listener is called.
    void advance(bool isAwaited) {
        if (input_ < 0 && !start(isAwaited))
            return finish(false);
        std::array<char, 65536> buffer;
        // A read of 0 means that the writing end is closed. A negative count, as when nothing has
        // arrived yet, leaves the bytes so far in result_ for a later call.
        while (const ssize_t count = ::read(input_, buffer.data(), buffer.size())) {
            if (count < 0)
                return;
            result_.append(buffer.data(), static_cast<std::size_t>(count));
        }
        int status = 0;
        // The pipe can close a little before the process can be reaped. The next call then reads 0
        // again and comes back here.
        const pid_t ended = ::waitpid(process_, &status, isAwaited ? 0 : WNOHANG);
        if (ended == 0 || (ended < 0 && errno == EINTR))
            return;
        // Once reaped, the number may go to another process, so it is cleared before finish can
        // lead to stop and its kill.
        process_ = -1;
        finish(ended > 0 && WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS);
    }

private:
    bool start(bool isAwaited) {
        std::array<int, 2> pipe{};
        if (::pipe2(pipe.data(), O_CLOEXEC) != 0)
            return false;
        // The parent closes its own copy of the writing end below; with that open, read would
        // never report the end.
        process_ = ::fork();
        if (process_ == 0)
            serve(work_, pipe[1]);
        ::close(pipe[1]);
        input_ = pipe[0];
        ::fcntl(input_, F_SETFL, isAwaited ? 0 : O_NONBLOCK);
        return process_ > 0;
    }

    void finish(bool hasSucceeded) {
        cancel();
        listener_(hasSucceeded ? std::optional(std::move(result_)) : std::nullopt);
    }

    void onCancel() override { stop(); }

    // Waiting after the kill leaves no zombie behind. A second call does nothing, so cancelling
    // and then destroying a job is fine.
    void stop() {
        if (process_ > 0) {
            ::kill(process_, SIGKILL);
            ::waitpid(process_, nullptr, 0);
        }
        if (input_ >= 0)
            ::close(input_);
        process_ = input_ = -1;
    }

    Work work_;
    Listener listener_;
    pid_t process_ = -1;
    int input_ = -1;
    std::string result_;
};

Handle ForkedWorkers::run(Work work, Listener listener) {
    return Handle(queue_.emplace_back(std::make_shared<Child>(std::move(work), std::move(listener))));
}

void ForkedWorkers::poll() {
    while (!queue_.empty()) {
        // This copy of the pointer keeps the job alive while its listener runs. A job cancelled
        // while still queued is dropped without a fork.
        const auto child = queue_.front();
        if (child->isActive())
            child->advance(isAwaited_);
        if (!child->isActive())
            queue_.pop_front();
        else if (!isAwaited_)
            return;
    }
}

} // namespace morvane
