#pragma once

#include <sys/types.h>

#include <span>

namespace morvane::testing {

// How one read(2) of a file goes wrong: an error of the disk, or a read that gives only half of what it
// found, as when another program is rewriting the file in place.
enum class BadRead { DiskError, CutShort };

ssize_t readBadly(BadRead how, int descriptor, std::span<char> into);

} // namespace morvane::testing
