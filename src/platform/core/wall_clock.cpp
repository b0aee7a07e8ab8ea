/*
 * Converts between Unix time and the local calendar through the C library, and reads the system's
 * clock and the virtual one.
 */
#include "platform/core/wall_clock.hpp"

#include <ctime>

namespace morvane {

LocalTime toLocalTime(UnixTime time) {
    const std::time_t seconds = time;
    std::tm parts{};
    // A year too large for `tm_year` fails here and gives the start of 1970.
    if (!localtime_r(&seconds, &parts))
        return {};
    return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec};
}

UnixTime toUnixTime(const LocalTime& time) {
    std::tm parts{};
    parts.tm_year = time.year - 1900;
    parts.tm_mon = time.month - 1;
    parts.tm_mday = time.day;
    parts.tm_hour = time.hour;
    parts.tm_min = time.minute;
    parts.tm_sec = time.second;
    // Negative, so that `mktime` itself finds whether summer time applies.
    parts.tm_isdst = -1;
    return std::mktime(&parts);
}

UnixTime SystemWallClock::now() const {
    return std::time(nullptr);
}

UnixTime VirtualWallClock::now() const {
    // Part seconds are dropped: 1999 adds 1.
    return start_ + static_cast<UnixTime>(clock_.now() / 1000);
}

} // namespace morvane
