/*
 * Three text helpers that share no state: one saves a text and reports a failure, one encodes a
 * form value, one cuts UTF-8 into views.
 */
#include "libraries/library.hpp"

#include "platform/core/report.hpp"

#include <fmt/format.h>

#include <bit>

namespace morvane {

bool writeText(Files& files, std::string_view path, std::string_view text, Folder folder) {
    const std::error_code error = files.write(path, text, folder);
    // Once the data folder has gone, that has been said, and each save after it would only say it again.
    if (error && !(folder == Folder::Documents && files.hasLostDocuments()))
        report(fmt::format("WARN: can't save: {} ({})", path, error.message()));
    return !error;
}

std::string url_encode(std::string_view text) {
    std::string encoded;
    for (const char letter : text) {
        if ((letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z') ||
            (letter >= '0' && letter <= '9'))
            encoded += letter;
        else if (letter == ' ')
            encoded += '+';
        else if (letter == '\n')
            encoded += "%0D%0A";
        else
            encoded += fmt::format("%{:02X}", static_cast<unsigned char>(letter));
    }
    return encoded;
}

std::vector<std::string_view> splitCharacters(std::string_view text) {
    std::vector<std::string_view> characters;
    while (!text.empty()) {
        // The leading one bits of a first byte give the length: 0xE3 is 1110 0011, so three bytes.
        // ASCII has none and a continuation byte such as 0x81 has one; both advance by one byte,
        // so the loop ends on malformed text too.
        const int leadingOnes = std::countl_one(static_cast<unsigned char>(text.front()));
        const std::size_t length = leadingOnes >= 2 && leadingOnes <= 4 ? leadingOnes : 1;
        // `substr` stops at the end of the text, so removing the view's own size can't overrun.
        // The views point into the caller's text and must not outlive it.
        text.remove_prefix(characters.emplace_back(text.substr(0, length)).size());
    }
    return characters;
}

} // namespace morvane
