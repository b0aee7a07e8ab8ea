#pragma once

#include "platform/core/handle.hpp"

#include <coroutine>

namespace morvane {

// A set piece written top to bottom, as a coroutine:
//
//     Script Banner::announce(std::string message) {
//         co_await tween(200).y(0);
//         co_await wait(2000);
//         co_await until([&](Callback done) { dialogue.show(message, done); });
//         co_await slideOut();
//     }
//
// A script does nothing until it is started or awaited. Once cancelled it never wakes again, and its locals
// are destroyed; if it is running just then, it stops at its next `co_await`.
//
// Take parameters by value unless they outlive the script, and do not make a script of a capturing lambda. In
// the operand of `co_await`, use no braced temporary and capture by reference only: GCC 12 destroys their
// members twice.
class [[nodiscard]] Script {
public:
    class Run;
    struct promise_type;
    using Frame = std::coroutine_handle<promise_type>;

    // Hands control back to the script that awaited the one that ends.
    struct Return {
        static bool await_ready() noexcept { return false; }
        static std::coroutine_handle<> await_suspend(Frame frame) noexcept;
        static void await_resume() noexcept {}
    };

    struct promise_type {
        Script get_return_object() { return Script(Frame::from_promise(*this)); }
        static std::suspend_always initial_suspend() noexcept { return {}; }
        static Return final_suspend() noexcept { return {}; }
        static void return_void() {}
        [[noreturn]] static void unhandled_exception() { throw; }

        Run* run = nullptr;
        std::coroutine_handle<> caller;
    };

    Script(Script&& other) noexcept;
    Script& operator=(Script&& other) = delete;
    ~Script();

    // Runs the script up to its first wait.
    Handle start() &&;
    // The same, but the handle is given to `own` before the first step, which may then already cancel it.
    void start(const std::function<void(Handle)>& own) &&;

    static bool await_ready() { return false; }
    std::coroutine_handle<> await_suspend(Frame caller);
    static void await_resume() {}

private:
    explicit Script(Frame frame) : frame_(frame) {}

    Frame frame_;
};

// What a script waits for: `begin` is given a callback, and the script goes on at the first call of it. The
// callback is harmless after that, and after the script has been cancelled.
class [[nodiscard]] Cue {
public:
    explicit Cue(std::function<void(Callback done)> begin) : begin_(std::move(begin)) {}

    static bool await_ready() { return false; }
    bool await_suspend(Script::Frame frame);
    static void await_resume() {}

private:
    std::function<void(Callback)> begin_;
};

inline Cue until(std::function<void(Callback done)> begin) {
    return Cue(std::move(begin));
}

} // namespace morvane
