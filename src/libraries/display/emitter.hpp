#pragma once

#include "config/config.hpp"
#include "platform/display/particles/emitter.hpp"

namespace morvane {

// An emitter, already emitting, from a parameter file whose texture lies in the same folder. A file that is
// missing or damaged is reported, and gives one that emits nothing. Throws `std::invalid_argument` for an
// empty file name.
Emitter& newEmitterFromJsonFile(Group& parent, const std::string& filename,
                                const std::string& dir = ParticlesDir);

} // namespace morvane
