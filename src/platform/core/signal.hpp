#pragma once

#include "platform/core/handle.hpp"

#include <algorithm>

namespace morvane {

// A list of listeners, called in the order they were added. During a call listeners may come and go and the
// signal itself may be destroyed: one that went is not called, and one that came waits for the next time.
template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    Handle connect(Listener listener) {
        if (!list_)
            list_ = std::make_shared<List>();
        list_->sweep();
        return Handle(list_->slots.emplace_back(std::make_shared<Slot>(std::move(listener))));
    }

    void emit(Args... args) const {
        const auto list = list_;
        if (!list)
            return;
        ++list->emitting;
        for (std::size_t i = 0, count = list->slots.size(); i < count; ++i) {
            if (const Slot& slot = *list->slots[i]; slot.isActive())
                slot.listener(args...);
        }
        --list->emitting;
        list->sweep();
    }

    bool isEmpty() const {
        return !list_ ||
               std::ranges::none_of(list_->slots, [](const auto& slot) { return slot->isActive(); });
    }

private:
    struct Slot : Job {
        explicit Slot(Listener function) : listener(std::move(function)) {}
        Listener listener;
    };

    struct List {
        void sweep() {
            if (emitting == 0)
                std::erase_if(slots, [](const auto& slot) { return !slot->isActive(); });
        }
        std::vector<std::shared_ptr<Slot>> slots;
        int emitting = 0;
    };

    std::shared_ptr<List> list_;
};

} // namespace morvane
