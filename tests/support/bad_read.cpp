/*
 * Either fails with EIO before it touches the descriptor, or really reads and reports half, so one
 * byte becomes 0.
 */
#include "support/bad_read.hpp"

#include <unistd.h>

#include <cerrno>

namespace morvane::testing {

ssize_t readBadly(BadRead how, int descriptor, std::span<char> into) {
    if (how == BadRead::DiskError) {
        errno = EIO;
        return -1;
    }
    const ssize_t count = ::read(descriptor, into.data(), into.size());
    return count > 0 ? count / 2 : count;
}

} // namespace morvane::testing
