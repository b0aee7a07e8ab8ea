#include "platform/desktop/curl_client.hpp"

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

bool startsWithCaseless(std::string_view text, std::string_view start) {
    return text.size() >= start.size() &&
           std::ranges::equal(text.substr(0, start.size()), start, {},
                              [](unsigned char letter) { return std::tolower(letter); });
}

} // namespace

class CurlClient::Transfer : public Job {
public:
    Transfer(CURLM* multi, const HttpRequest& request, Listener listener)
        : multi_(multi), easy_(isSound(request) ? curl_easy_init() : nullptr),
          listener_(std::move(listener)) {
        if (!easy_)
            return;
        describe(request);
        confine(request);
        if (curl_multi_add_handle(multi_, easy_) != CURLM_OK)
            close();
    }
    ~Transfer() override { close(); }

    bool isUnderWay() const { return easy_ != nullptr; }
    Clock::duration age() const { return Clock::now() - start_; }

    void end(CURLcode result) {
        long status = 0;
        const char* url = nullptr;
        curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_getinfo(easy_, CURLINFO_EFFECTIVE_URL, &url);
        if (result == CURLE_OK && url)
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
    // Ends a private request before it would be sent on to another origin.
    static std::size_t inspect(const char* data, std::size_t /*one*/, std::size_t count, void* transfer) {
        auto& self = *static_cast<Transfer*>(transfer);
        std::string_view line(data, count);
        if (line.starts_with("HTTP/")) {
            const std::size_t space = line.find(' ');
            self.isRedirect_ = space != std::string_view::npos && line.substr(space + 1).starts_with('3');
        } else if (self.isRedirect_ && startsWithCaseless(line, "location:")) {
            line.remove_prefix(std::string_view("location:").size());
            const std::size_t start = line.find_first_not_of(" \t");
            const std::size_t end = line.find_last_not_of(" \t\r\n");
            const std::string target(start == std::string_view::npos ? ""
                                                                     : line.substr(start, end - start + 1));
            if (!target.empty() && originOf(target, self.url_) != self.origin_)
                return 0;
        }
        return count;
    }

    static std::size_t receive(const char* data, std::size_t /*one*/, std::size_t count, void* transfer) {
        std::string& body = static_cast<Transfer*>(transfer)->body_;
        if (body.size() + count > MaxReplyBytes)
            return 0;
        body.append(data, count);
        return count;
    }

    void describe(const HttpRequest& request) {
        curl_easy_setopt(easy_, CURLOPT_PRIVATE, this);
        curl_easy_setopt(easy_, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &receive);
        curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
        if (request.method != "GET") {
            curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
            curl_easy_setopt(easy_, CURLOPT_COPYPOSTFIELDS, request.body.data());
            if (request.method != "POST")
                curl_easy_setopt(easy_, CURLOPT_CUSTOMREQUEST, request.method.c_str());
            for (const auto& [name, value] : request.headers)
                headers_ = curl_slist_append(headers_, (name + ": " + value).c_str());
            curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
        }
    }

    void confine(const HttpRequest& request) {
        curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR,
                         request.url.starts_with("https") ? "https" : "http,https");
        curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, MaxRedirects);
        if (request.isPrivate) {
            url_ = request.url;
            origin_ = originOf(url_, url_);
            curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &inspect);
            curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
        }
        curl_easy_setopt(easy_, CURLOPT_TIMEOUT, TimeoutSeconds);
        curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
        // Or abandoning a request would wait for its name lookup.
        curl_easy_setopt(easy_, CURLOPT_QUICK_EXIT, 1L);
    }

    void onCancel() override { close(); }

    void close() {
        if (!easy_)
            return;
        curl_multi_remove_handle(multi_, easy_);
        curl_easy_cleanup(easy_);
        curl_slist_free_all(headers_);
        easy_ = nullptr;
    }

    CURLM* multi_;
    CURL* easy_;
    curl_slist* headers_ = nullptr;
    Listener listener_;
    Clock::time_point start_ = Clock::now();
    std::string body_;
    HttpResponse response_;
    // Of a private request only.
    std::string url_;
    std::string origin_;
    bool isRedirect_ = false;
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
    return Handle(transfers_.emplace_back(std::make_shared<Transfer>(multi_, request, std::move(listener))));
}

void CurlClient::poll() {
    if (transfers_.empty())
        return;
    const auto isAwaited = [this](const auto& transfer) {
        return transfer->isUnderWay() && transfer->age() < patience_;
    };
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
