#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace morvane {

using Callback = std::function<void()>;

// Something under way that will call back later: a timer, a tween, a subscription, a request. Whoever runs it
// holds it by shared pointer, and asks `isActive` before each call.
class Job {
public:
    Job() = default;
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;
    virtual ~Job() = default;

    bool isActive() const { return isActive_; }
    void cancel();
    virtual void pause() {}
    virtual void resume() {}

protected:
    virtual void onCancel() {}

private:
    bool isActive_ = true;
};

// A way to reach a job that something else owns. Once the job has ended every operation does nothing.
class Task {
public:
    Task() = default;
    explicit Task(std::weak_ptr<Job> job) : job_(std::move(job)) {}

    bool isActive() const;
    void cancel() const;
    void pause() const;
    void resume() const;

private:
    std::weak_ptr<Job> job_;
};

// Owns a job: dropping or replacing the handle cancels it.
class [[nodiscard]] Handle : public Task {
public:
    using Task::Task;
    Handle() = default;
    Handle(Handle&& other) noexcept = default;
    Handle& operator=(Handle&& other) noexcept;
    ~Handle() { cancel(); }
};

// Owns any number of jobs, and forgets those that have ended.
class Scope {
public:
    Task keep(Handle handle);
    void operator+=(Handle handle) { keep(std::move(handle)); }
    void clear();

private:
    std::vector<Handle> handles_;
};

} // namespace morvane
