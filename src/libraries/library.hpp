#pragma once

#include "platform/core/files.hpp"

#include <vector>

namespace morvane {

// Replaces the file as `Files::write` does, and says on stderr if it could not.
bool writeText(Files& files, std::string_view path, std::string_view text, Folder folder = Folder::Documents);

// As a form field: only ASCII letters and digits stay, a space becomes "+" and a line feed "%0D%0A".
std::string url_encode(std::string_view text);

// Cuts UTF-8 into characters by their first bytes. A stray or cut-off byte is a character too.
std::vector<std::string_view> splitCharacters(std::string_view text);

} // namespace morvane
