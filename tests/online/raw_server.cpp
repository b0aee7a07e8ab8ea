/*
 * Serves canned bytes over plain sockets, one connection at a time, on a single background thread.
 * That thread waits for a client, reads one request, records it, sends the matching bytes and
 * closes the connection. The test's thread sets answers and reads the record meanwhile, so both
 * are touched only under the mutex, while an atomic flag ends the loop.
 */
#include "online/raw_server.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace morvane::testing {

namespace {

// Bounds each wait for a client, so that an idle loop looks at isEnding again within 20 ms and the
// destructor's join() can return.
constexpr int WaitMilliseconds = 20;
// Five seconds for each recv(). Connections are served in turn, so a client that stopped sending
// would otherwise hold up all later ones and the destructor.
constexpr timeval ReadPatience{5, 0};

std::string lowered(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char letter) { return std::tolower(letter); });
    return text;
}

// The head and the body of one request, as far as they came.
std::pair<std::string, std::string> readRequest(int connection) {
    std::string data;
    char buffer[4096];
    std::size_t headEnd = data.npos;
    std::size_t length = 0;
    for (;;) {
        if (headEnd == data.npos && (headEnd = data.find("\r\n\r\n")) != data.npos) {
            const std::string head = lowered(data.substr(0, headEnd));
            // The offset 17 is the length of the searched text: two bytes of line break, 14
            // letters and hyphen, and the colon. The number parser skips the space that follows.
            // Without the header the length stays 0 and the request ends with its head.
            if (const std::size_t at = head.find("\r\ncontent-length:"); at != head.npos)
                length = std::stoul(head.substr(at + 17));
        }
        if (headEnd != data.npos && data.size() >= headEnd + 4 + length)
            break;
        const ssize_t count = ::recv(connection, buffer, sizeof buffer, 0);
        if (count <= 0)
            break;
        data.append(buffer, static_cast<std::size_t>(count));
    }
    if (headEnd == data.npos)
        return {data, ""};
    return {data.substr(0, headEnd), data.substr(headEnd + 4)};
}

} // namespace

struct RawServer::State {
    void serve() {
        while (!isEnding) {
            pollfd waiting{listener, POLLIN, 0};
            if (::poll(&waiting, 1, WaitMilliseconds) <= 0)
                continue;
            const int connection = ::accept(listener, nullptr, nullptr);
            if (connection < 0)
                continue;
            ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &ReadPatience, sizeof ReadPatience);
            const std::string bytes = respond(readRequest(connection));
            for (std::size_t sent = 0; sent < bytes.size();) {
                // One call may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a
                // client that has hung up into an error return instead of a signal that would end
                // the test process.
                const ssize_t count =
                    ::send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
                if (count <= 0)
                    break;
                sent += static_cast<std::size_t>(count);
            }
            ::shutdown(connection, SHUT_WR);
            ::close(connection);
        }
    }

    std::string respond(const std::pair<std::string, std::string>& request) {
        const std::string& head = request.first;
        const std::size_t space = head.find(' ');
        // For "GET /ads/init.php?id=7 HTTP/1.1" the space is at 3 and the end at 22, which gives a
        // target of 18 characters; cutting it at the question mark leaves "/ads/init.php".
        const std::size_t end = head.find_first_of(" \r", space + 1);
        const std::string target = head.substr(space + 1, end - space - 1);
        Received received{head.substr(0, space), target.substr(0, target.find('?')), request.second};
        const std::lock_guard lock(mutex);
        std::string bytes = rawReply("HTTP/1.1 404 Not Found", "");
        // If several paths fit, the last in the map's sorted order wins: "init.php" beats
        // "ads/init.php", although it is the shorter one.
        for (const auto& [path, answer] : answers) {
            if (received.path.ends_with(path))
                bytes = answer;
        }
        requests.push_back(std::move(received));
        return bytes;
    }

    int listener = -1;
    std::string origin;
    std::atomic<bool> isEnding = false;
    std::thread thread;
    mutable std::mutex mutex;
    std::map<std::string, std::string> answers;
    std::vector<Received> requests;
};

RawServer::RawServer() : state_(std::make_unique<State>()) {
    ::setenv("no_proxy", "*", 1);
    // The port stays zero, so the system picks a free one at bind(), and getsockname() reads it
    // back into the same structure for the origin.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    state_->listener = ::socket(AF_INET, SOCK_STREAM, 0);
    if (state_->listener < 0 || ::bind(state_->listener, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::listen(state_->listener, 16) != 0 ||
        ::getsockname(state_->listener, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        throw std::runtime_error("no loopback socket for the raw server");
    state_->origin = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    state_->thread = std::thread([this] { state_->serve(); });
}

RawServer::~RawServer() {
    // The thread must have ended before the listener is closed, since it polls that descriptor
    // until it sees the flag.
    state_->isEnding = true;
    state_->thread.join();
    ::close(state_->listener);
}

std::string RawServer::url(const std::string& path) const {
    return state_->origin + path;
}

void RawServer::answer(const std::string& path, std::string bytes) {
    const std::lock_guard lock(state_->mutex);
    state_->answers[path] = std::move(bytes);
}

std::vector<RawServer::Received> RawServer::received() const {
    const std::lock_guard lock(state_->mutex);
    return state_->requests;
}

std::string rawReply(const std::string& head, const std::string& body) {
    return head + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" +
           body;
}

} // namespace morvane::testing
