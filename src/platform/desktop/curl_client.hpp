#pragma once

#include "platform/services/http_client.hpp"

#include <chrono>

namespace morvane {

// HTTP through libcurl, with certificates verified. All of it happens inside `poll`.
class CurlClient final : public HttpClient {
public:
    // `poll` waits for every request that is younger than `patience`, so that on a virtual clock a reply
    // takes no game time. The game itself has none.
    explicit CurlClient(std::chrono::milliseconds patience = {});
    ~CurlClient() override;

    Handle request(HttpRequest request, Listener listener) override;
    void poll() override;

private:
    class Transfer;

    void perform();

    std::chrono::milliseconds patience_;
    // What this pass has received.
    std::size_t received_ = 0;
    void* multi_;
    std::vector<std::shared_ptr<Transfer>> transfers_;
};

} // namespace morvane
