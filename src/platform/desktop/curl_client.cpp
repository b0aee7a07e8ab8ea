#include "platform/desktop/curl_client.hpp"

#include "platform/core/report.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

namespace morvane {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t MaxReplyBytes = std::size_t{4} << 20U;
constexpr long MaxConnections = 8;
constexpr long MaxRedirects = 8;
constexpr long TimeoutSeconds = 60;
constexpr int WaitStepMilliseconds = 10;
// The most bytes of replies that one pass of an unwaited client receives, all transfers together; the rest
// waits in libcurl for the next pass. A few large replies that came together then fill several frames, not
// one.
constexpr std::size_t PassBytes = std::size_t{1} << 20U;

// The method goes into the request line as it stands, and may have come from a server.
bool isSound(const HttpRequest& request) {
    const auto isCapital = [](char letter) { return letter >= 'A' && letter <= 'Z'; };
    return (request.url.starts_with("http://") || request.url.starts_with("https://")) &&
           request.url.find('\0') == std::string::npos && !request.method.empty() &&
           std::ranges::all_of(request.method, isCapital);
}

// The scheme, host and port that `url` leads to when it is met on the page at `base`; empty for what is not a
// URL.
std::string originOf(const std::string& url, const std::string& base) {
    CURLU* parsed = curl_url();
    std::string origin;
    char* scheme = nullptr;
    char* host = nullptr;
    char* port = nullptr;
    if (curl_url_set(parsed, CURLUPART_URL, base.c_str(), 0) == CURLUE_OK &&
        curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) {
        origin = std::string(scheme) + "://" + host + ":" + port;
        std::ranges::transform(origin, origin.begin(),
                               [](unsigned char letter) { return std::tolower(letter); });
    }
    curl_free(scheme);
    curl_free(host);
    curl_free(port);
    curl_url_cleanup(parsed);
    return origin;
}

bool isRedirect(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// What a redirect of this status asks for in place of `method`: as browsers do, a form that was posted is
// fetched instead, except after 307 and 308.
std::string methodAfter(long status, const std::string& method) {
    if ((status == 303 && method != "HEAD") || ((status == 301 || status == 302) && method == "POST"))
        return "GET";
    return method;
}

// Why a transfer ended without a reply, in a few words that a diagnostic can carry. libcurl's own texts are
// fixed ones, which never hold a part of the request.
std::string failureOf(CURLcode result, long status) {
    const std::string why = curl_easy_strerror(result);
    switch (result) {
    case CURLE_OPERATION_TIMEDOUT:
        return "timed out";
    case CURLE_UNSUPPORTED_PROTOCOL:
        // After a redirect it is the scheme of its target; otherwise what came was not HTTP.
        if (status / 100 == 3)
            return "refused (it is redirected to a scheme that is not allowed)";
        return "not understood (" + why + ")";
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_BAD_CONTENT_ENCODING:
        return "not understood (" + why + ")";
    case CURLE_WRITE_ERROR:
        return "refused (the reply is too large)";
    case CURLE_TOO_MANY_REDIRECTS:
        return "refused (" + why + ")";
    default:
        return "no answer (" + why + ")";
    }
}

} // namespace

class CurlClient::Transfer : public Job {
public:
    // `received` counts what the client's pass has received so far, if the pass is bounded.
    Transfer(CURLM* multi, std::size_t* received, HttpRequest request, Listener listener)
        : multi_(multi), received_(received), request_(std::move(request)), listener_(std::move(listener)),
          origin_(request_.isPrivate ? originOf(request_.url, request_.url) : "") {
        if (isSound(request_))
            easy_ = curl_easy_init();
        else
            report(shownUrl(request_.url) + ": refused (it is not a sound request)");
        if (easy_)
            open();
    }
    ~Transfer() override { close(); }

    bool isUnderWay() const { return easy_ != nullptr; }

    // Hands over, within the pass's bound, what was held back when an earlier pass was full.
    void handOverHeld() {
        if (isPaused_ && easy_) {
            isPaused_ = false;
            curl_easy_pause(easy_, CURLPAUSE_CONT);
        }
    }
    Clock::duration age() const { return Clock::now() - start_; }

    void end(CURLcode result) {
        long status = 0;
        const char* url = nullptr;
        const char* target = nullptr;
        curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_getinfo(easy_, CURLINFO_EFFECTIVE_URL, &url);
        curl_easy_getinfo(easy_, CURLINFO_REDIRECT_URL, &target);
        if (result != CURLE_OK) {
            report(shownUrl(request_.url) + ": " + failureOf(result, status));
            return close();
        }
        // libcurl may know no address for what it fetched; then nothing can say where a reply came from.
        if (!url) {
            report(shownUrl(request_.url) + ": no answer (its address is unknown)");
            return close();
        }
        if (request_.isPrivate && target && isRedirect(status))
            return redirect(status, target, url);
        response_ = {static_cast<int>(status), std::move(body_), url};
        close();
    }

    void deliver() {
        if (!isActive() || isUnderWay())
            return;
        cancel();
        listener_(response_);
    }

private:
    static std::size_t receive(const char* data, std::size_t /*one*/, std::size_t count, void* transfer) {
        auto& self = *static_cast<Transfer*>(transfer);
        std::string& body = self.body_;
        if (body.size() + count > MaxReplyBytes)
            return 0;
        if (self.received_ && *self.received_ >= PassBytes) {
            self.isPaused_ = true;
            return CURL_WRITEFUNC_PAUSE;
        }
        if (self.received_)
            *self.received_ += count;
        if (body.empty())
            self.reserveDeclared();
        body.append(data, count);
        return count;
    }

    // The body is received on the game thread, so a large one is given its room once: grown piece by piece,
    // a reply of a few MiB was copied again at each doubling, and those copies held a frame.
    void reserveDeclared() {
        curl_off_t declared = -1;
        curl_easy_getinfo(easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &declared);
        if (declared > 0 && static_cast<std::size_t>(declared) <= MaxReplyBytes)
            body_.reserve(static_cast<std::size_t>(declared));
    }

    void open() {
        describe();
        confine();
        if (curl_multi_add_handle(multi_, easy_) != CURLM_OK)
            close();
    }

    void describe() {
        curl_easy_setopt(easy_, CURLOPT_PRIVATE, this);
        curl_easy_setopt(easy_, CURLOPT_URL, request_.url.c_str());
        curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &receive);
        curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
        if (request_.method != "GET") {
            curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE, static_cast<long>(request_.body.size()));
            curl_easy_setopt(easy_, CURLOPT_COPYPOSTFIELDS, request_.body.data());
            if (request_.method != "POST")
                curl_easy_setopt(easy_, CURLOPT_CUSTOMREQUEST, request_.method.c_str());
            for (const auto& [name, value] : request_.headers)
                headers_ = curl_slist_append(headers_, (name + ": " + value).c_str());
            curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
        }
    }

    // A private request follows no redirect by itself: each is judged in `redirect`, from libcurl's own
    // reading of the reply, so that nothing else has to parse a status line.
    void confine() {
        curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR,
                         request_.url.starts_with("https") ? "https" : "http,https");
        curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, request_.isPrivate ? 0L : 1L);
        curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, MaxRedirects);
        const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(age()).count();
        curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, std::max(TimeoutSeconds * 1000 - spent, 1L));
        curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
        // Or abandoning a request would wait for its name lookup.
        curl_easy_setopt(easy_, CURLOPT_QUICK_EXIT, 1L);
    }

    // Sends a private request on within its own origin, as the status asks, and ends it before it would go
    // anywhere else.
    void redirect(long status, const std::string& target, const std::string& from) {
        if (originOf(target, from) != origin_) {
            report(shownUrl(request_.url) + ": refused (it is redirected to another origin)");
            return close();
        }
        if (++redirects_ > MaxRedirects) {
            report(shownUrl(request_.url) + ": refused (it is redirected too often)");
            return close();
        }
        request_.url = target;
        request_.method = methodAfter(status, request_.method);
        curl_multi_remove_handle(multi_, easy_);
        curl_easy_reset(easy_);
        curl_slist_free_all(headers_);
        headers_ = nullptr;
        body_.clear();
        open();
    }

    void onCancel() override { close(); }

    void close() {
        if (!easy_)
            return;
        curl_multi_remove_handle(multi_, easy_);
        curl_easy_cleanup(easy_);
        curl_slist_free_all(headers_);
        headers_ = nullptr;
        easy_ = nullptr;
    }

    CURLM* multi_;
    std::size_t* received_;
    bool isPaused_ = false;
    CURL* easy_ = nullptr;
    curl_slist* headers_ = nullptr;
    HttpRequest request_;
    Listener listener_;
    Clock::time_point start_ = Clock::now();
    std::string body_;
    HttpResponse response_;
    // Of a private request only.
    std::string origin_;
    long redirects_ = 0;
};

CurlClient::CurlClient(std::chrono::milliseconds patience) : patience_(patience) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
    curl_multi_setopt(multi_, CURLMOPT_MAX_TOTAL_CONNECTIONS, MaxConnections);
}

CurlClient::~CurlClient() {
    transfers_.clear();
    curl_multi_cleanup(multi_);
    curl_global_cleanup();
}

Handle CurlClient::request(HttpRequest request, Listener listener) {
    // A waited client lets each pass receive all that came: its frames take no game time.
    std::size_t* received = patience_.count() == 0 ? &received_ : nullptr;
    return Handle(transfers_.emplace_back(
        std::make_shared<Transfer>(multi_, received, std::move(request), std::move(listener))));
}

void CurlClient::poll() {
    if (transfers_.empty())
        return;
    const auto isAwaited = [this](const auto& transfer) {
        return transfer->isUnderWay() && transfer->age() < patience_;
    };
    received_ = 0;
    for (const auto& transfer : transfers_)
        transfer->handOverHeld();
    for (perform(); std::ranges::any_of(transfers_, isAwaited); perform())
        curl_multi_poll(multi_, nullptr, 0, WaitStepMilliseconds, nullptr);

    // A listener may start requests, and abandon others.
    for (const auto& transfer : std::vector(transfers_))
        transfer->deliver();
    std::erase_if(transfers_, [](const auto& transfer) { return !transfer->isActive(); });
}

void CurlClient::perform() {
    int count = 0;
    curl_multi_perform(multi_, &count);
    while (const CURLMsg* message = curl_multi_info_read(multi_, &count)) {
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        transfer->end(message->data.result);
    }
}

} // namespace morvane
