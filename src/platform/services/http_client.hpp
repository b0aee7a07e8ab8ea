#pragma once

#include "platform/core/handle.hpp"

#include <map>
#include <string>

namespace morvane {

using HttpHeaders = std::map<std::string, std::string>;

struct HttpRequest {
    std::string url;
    std::string method = "GET";
    HttpHeaders headers;
    std::string body;
    // It carries the user's token or goes to the game's own server, so no redirect may take it to another
    // scheme, host or port, and no reply from one is taken for the server's.
    bool isPrivate = false;
};

struct HttpResponse {
    static constexpr int NoAnswer = -1;
    static constexpr int Ok = 200;

    int status = NoAnswer;
    std::string response;
    // Where the reply came from, after any redirects.
    std::string url;

    bool isError() const { return status < 0; }
};

// `url` as a diagnostic may show it: without the user, password, query and fragment, where a secret could be.
std::string shownUrl(std::string_view url);

// HTTP and HTTPS, and no other protocol. A reply that is absurdly large counts as no answer.
class HttpClient {
public:
    using Listener = std::function<void(const HttpResponse&)>;

    virtual ~HttpClient() = default;

    // The listener is called once, from `poll`. Dropping the handle abandons the request.
    virtual Handle request(HttpRequest request, Listener listener) = 0;
    // Once a frame, on the game thread.
    virtual void poll() = 0;
};

} // namespace morvane
