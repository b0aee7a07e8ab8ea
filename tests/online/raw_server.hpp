#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace morvane::testing {

// A TCP server on the loopback interface that answers each request with exactly the bytes it was given, so it
// can speak as carelessly as a broken or hostile server would. A path is matched by its end, and one without
// an answer gets a 404.
class RawServer {
public:
    struct Received {
        std::string method;
        std::string path; // without its query
        std::string body;
    };

    RawServer();
    ~RawServer();

    std::string url(const std::string& path = "") const;
    void answer(const std::string& path, std::string bytes);
    // Every request so far, in order.
    std::vector<Received> received() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

inline void PrintTo(const RawServer::Received& received, std::ostream* out) {
    *out << received.method << ' ' << received.path;
}

// A reply of `head` (one status line or more, and any headers) with a short body, closing the connection.
std::string rawReply(const std::string& head, const std::string& body);

} // namespace morvane::testing
