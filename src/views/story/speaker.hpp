#pragma once

#include "platform/display/group.hpp"

#include <string>
#include <string_view>

namespace morvane {

class Busho;

// A speaker's face at that height, seen through a mask of the images folder. Anyone but a general is shown as
// a nameless figure.
Group& newSpeakerFace(Group& parent, std::string_view name, float height, const std::string& mask);

// One of a general's recordings, by its name in the audio folder: "hitokoto", "ha" or "toujou".
std::string voiceOf(const Busho& busho, std::string_view recording);

} // namespace morvane
