#pragma once

#include <cstdint>
#include <string>

namespace morvane {

// Local notifications: texts that reach the player while the game is away.
class Reminders {
public:
    virtual ~Reminders() = default;

    virtual void schedule(const std::string& text, std::int64_t seconds) = 0;
    // Every reminder of the game, also those that an earlier run scheduled.
    virtual void cancelAll() = 0;
};

} // namespace morvane
