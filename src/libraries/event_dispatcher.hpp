#pragma once

#include "platform/core/signal.hpp"

#include <concepts>
#include <map>
#include <string_view>

namespace morvane {

// An event is a struct of its payload that carries its name:
//
//     struct EnemyRunAway {
//         static constexpr std::string_view name = "enemy-run-away";
//     };
template <class E>
concept Event = std::same_as<decltype(E::name), const std::string_view>;

// The base of everything that publishes events. Delivery is synchronous, in the order of subscription.
// Listeners may be added and removed, and the dispatcher destroyed, in the middle of a dispatch.
class EventDispatcher {
public:
    // The listener takes the event, or nothing. It is removed when the handle goes.
    template <Event E, class Listener>
    Handle addEventListener(Listener listener) {
        return listeners_[&E::name].connect([listener = std::move(listener)](const void* event) mutable {
            if constexpr (std::invocable<Listener, const E&>)
                listener(*static_cast<const E*>(event));
            else
                listener();
        });
    }

    template <Event E>
    void dispatchEvent(const E& event) const {
        if (const auto found = listeners_.find(&E::name); found != listeners_.end())
            found->second.emit(&event);
    }

protected:
    EventDispatcher() = default;
    ~EventDispatcher() = default;

private:
    // Keyed by where the name lives, which is unique to the event's type.
    std::map<const std::string_view*, Signal<const void*>> listeners_;
};

} // namespace morvane
