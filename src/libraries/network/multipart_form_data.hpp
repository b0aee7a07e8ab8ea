#pragma once

#include "platform/services/http_client.hpp"

namespace morvane {

class WallClock;

// The body and the headers of one form post.
class MultipartFormData {
public:
    explicit MultipartFormData(const WallClock& wallClock);

    void addField(std::string name, std::string value);
    // Every line end comes out as CR LF, but a CR LF in the last field's value is left out, as the server
    // expects.
    std::string getBody() const;
    HttpHeaders getHeaders() const;

    const std::string boundary;

private:
    std::vector<std::pair<std::string, std::string>> elements_;
};

} // namespace morvane
