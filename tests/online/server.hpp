#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace morvane::testing {

// A real HTTP server on the loopback interface, with canned replies. A path is matched by its end, and one
// without a reply gets a 404.
class Server {
public:
    using Form = std::map<std::string, std::string>;
    // With a certificate that nobody has signed.
    enum class Protocol { Http, Https };

    // Its request is left waiting until the server ends.
    static constexpr int Silence = 0;

    struct Reply {
        std::string body; // of a redirect, where it leads
        int status = 200;
    };

    explicit Server(Protocol protocol = Protocol::Http);
    ~Server();

    std::string url(const std::string& path = "") const;
    void answer(const std::string& path, std::string body, int status = 200);
    // The form of each request for that path so far.
    std::vector<Form> received(const std::string& path) const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace morvane::testing
