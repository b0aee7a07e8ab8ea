#include "platform/core/handle.hpp"

#include <utility>

namespace morvane {

void Job::cancel() {
    if (std::exchange(isActive_, false))
        onCancel();
}

bool Task::isActive() const {
    const auto job = job_.lock();
    return job && job->isActive();
}

void Task::cancel() const {
    if (const auto job = job_.lock())
        job->cancel();
}

void Task::pause() const {
    if (const auto job = job_.lock(); job && job->isActive())
        job->pause();
}

void Task::resume() const {
    if (const auto job = job_.lock(); job && job->isActive())
        job->resume();
}

Handle& Handle::operator=(Handle&& other) noexcept {
    if (this != &other) {
        const Task replaced = *this;
        Task::operator=(std::move(other));
        replaced.cancel();
    }
    return *this;
}

Task Scope::keep(Handle handle) {
    // Sweeping only when the storage is full keeps this constant time on average.
    if (handles_.size() == handles_.capacity()) {
        std::erase_if(handles_, [](const Handle& kept) { return !kept.isActive(); });
        handles_.reserve(handles_.size() * 2);
    }
    Task task = handle;
    handles_.push_back(std::move(handle));
    return task;
}

void Scope::clear() {
    // Cancelling a job may reach this scope again, so it is emptied first.
    const auto dropped = std::exchange(handles_, {});
}

} // namespace morvane
