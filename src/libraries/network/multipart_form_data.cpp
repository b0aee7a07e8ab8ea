/*
 * Collects form fields and builds a multipart body from them. The boundary is fixed at
 * construction and shared by the body and the headers, so both must come from the same object.
 */
#include "libraries/network/multipart_form_data.hpp"

#include "platform/core/digest.hpp"
#include "platform/core/wall_clock.hpp"

#include <fmt/core.h>

#include <ctime>

namespace morvane {

namespace {

// Hashing the object's address, the time and the processor time makes boundaries differ between
// posts.
std::string newBoundary(const WallClock& wallClock) {
    const double processorTime = static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
    return "MPFD-" + sha1(fmt::format("MultipartFormData{}{}{}", static_cast<const void*>(&wallClock),
                                      wallClock.now(), processorTime));
}

// CR LF and LF CR are one line end each.
std::string withNetworkLineEnds(std::string_view text) {
    const auto isLineEnd = [&](std::size_t at) {
        return at < text.size() && (text[at] == '\r' || text[at] == '\n');
    };
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!isLineEnd(i)) {
            result += text[i];
            continue;
        }
        result += "\r\n";
        // A second, different character completes a pair and is skipped; a repeated one is a line
        // end of its own. So "\r\n" gives one line end and "\n\n" gives two.
        if (isLineEnd(i + 1) && text[i + 1] != text[i])
            ++i;
    }
    return result;
}

// "a\r\nb" becomes "ab", while a lone CR or LF stays.
std::string withoutCrLf(std::string_view text) {
    std::string result;
    for (auto at = text.find("\r\n"); at != text.npos; at = text.find("\r\n")) {
        result += text.substr(0, at);
        text.remove_prefix(at + 2);
    }
    return result.append(text);
}

} // namespace

MultipartFormData::MultipartFormData(const WallClock& wallClock) : boundary(newBoundary(wallClock)) {}

void MultipartFormData::addField(std::string name, std::string value) {
    elements_.emplace_back(std::move(name), std::move(value));
}

std::string MultipartFormData::getBody() const {
    std::string body = "\r\n\r\n";
    for (const auto& field : elements_) {
        const auto& [name, value] = field;
        body += withNetworkLineEnds(
            fmt::format("--{}\nContent-Disposition: form-data; name=\"{}\"\n\n{}", boundary, name,
                        &field == &elements_.back() ? withoutCrLf(value) : value + '\n'));
    }
    return body + "\r\n--" + boundary + "--\r\n";
}

// The length is measured on a freshly built body, so a field added afterwards makes these headers
// out of date.
HttpHeaders MultipartFormData::getHeaders() const {
    return {{"MIME-Version", "1.0"},
            {"Content-Type", "multipart/form-data; boundary=" + boundary},
            {"Content-Length", std::to_string(getBody().size())}};
}

} // namespace morvane
