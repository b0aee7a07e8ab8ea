#pragma once

#include "platform/core/game_clock.hpp"

#include <cstdint>

namespace morvane {

using UnixTime = std::int64_t;

// A moment on the local calendar. Months and days count from 1.
struct LocalTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

LocalTime toLocalTime(UnixTime time);
// Fields beyond their range carry over: minute 61 is a minute past the next hour.
UnixTime toUnixTime(const LocalTime& time);

// The time of day in whole seconds. Unlike the game clock it runs on while the game is away, and may jump.
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual UnixTime now() const = 0;
};

class SystemWallClock final : public WallClock {
public:
    UnixTime now() const override;
};

// A wall clock that starts at a chosen moment and keeps pace with the game clock.
class VirtualWallClock final : public WallClock {
public:
    VirtualWallClock(const GameClock& clock, UnixTime start) : clock_(clock), start_(start) {}

    UnixTime now() const override;
    void skip(UnixTime seconds) { start_ += seconds; }

private:
    const GameClock& clock_;
    UnixTime start_;
};

} // namespace morvane
