/*
 * Sends form posts in two ways. `request` posts once, decodes the reply on the worker and hands
 * over an object or null; `networkRequest2` repeats a post until it succeeds, runs out of attempts
 * or times out. Running jobs are kept in two lists, from which finished ones are swept when the
 * next request of that kind starts.
 */
#include "libraries/network/network.hpp"

#include "libraries/network/multipart_form_data.hpp"
#include "platform/core/game_clock.hpp"
#include "platform/core/report.hpp"
#include "platform/core/worker.hpp"

#include <fmt/core.h>

#include <nlohmann/json.hpp>

namespace morvane {

namespace {

struct Patience {
    int attempts;
    Milliseconds pause;
};

// An attempt that brings no reply is repeated after 50 ms; the hundredth such failure ends the
// request, after at most 99 pauses, or 4950 ms of waiting between attempts.
constexpr Patience WithSilence{100, 50};
// A reply with another status waits 6000 ms, and the tenth ends the request.
constexpr Patience WithErrorStatus{10, 6000};
constexpr Milliseconds AttemptTimeout = 30'000;

} // namespace

// A request of `request`: first its transfer, then the decoding of its reply.
class Network::Reading : public Job {
public:
    Handle transfer;
    Handle decoding;

private:
    void onCancel() override {
        // Either stage may be the one running, so both are cancelled.
        transfer.cancel();
        decoding.cancel();
    }
};

class Network::Retries : public Job, public std::enable_shared_from_this<Retries> {
public:
    Retries(Network& network, HttpRequest request, HttpClient::Listener listener, Callback onFailure)
        : network_(network), request_(std::move(request)), listener_(std::move(listener)),
          onFailure_(std::move(onFailure)) {}

    void attempt() {
        attempt_ = network_.http_.request(request_, [this](const HttpResponse& reply) { receive(reply); });
        // `timer_` holds the time limit of the running attempt or, between attempts, the pause
        // before the next one.
        timer_ = network_.clock_.after(AttemptTimeout, [this] {
            report(shownUrl(request_.url) + ": timed out");
            cancel();
        });
    }

private:
    void receive(const HttpResponse& reply) {
        const auto kept = shared_from_this(); // a callback may start the request that sweeps this one away
        if (reply.status == HttpResponse::Ok) {
            // The job is ended before the listener runs, which also stops the time limit from
            // firing later.
            cancel();
            return listener_(reply);
        }
        const Patience& patience = reply.isError() ? WithSilence : WithErrorStatus;
        // The two kinds of failure are counted apart: 99 silences and 9 error statuses together
        // still leave the request running. The count goes up before the comparison, so the first
        // failure counts as one.
        if (++(reply.isError() ? silences_ : errorStatuses_) < patience.attempts) {
            timer_ = network_.clock_.after(patience.pause, [this] { attempt(); });
            return;
        }
        cancel();
        onFailure_();
    }

    void onCancel() override {
        attempt_.cancel();
        timer_.cancel();
    }

    Network& network_;
    HttpRequest request_;
    HttpClient::Listener listener_;
    Callback onFailure_;
    int silences_ = 0;
    int errorStatuses_ = 0;
    Handle attempt_;
    Handle timer_;
};

HttpRequest Network::form(std::string url, const Fields& fields, std::string method) const {
    MultipartFormData data(wallClock_);
    bool isPrivate = false;
    for (const auto& [name, value] : fields) {
        // A "token" field without a value is skipped before the check below, so it does not make
        // the request private.
        if (!value)
            continue;
        data.addField(name, *value);
        isPrivate = isPrivate || name == "token";
    }
    return {std::move(url), std::move(method), data.getHeaders(), data.getBody(), isPrivate};
}

Handle Network::request(std::string url, const Fields& fields, Listener listener, Decoder decode) {
    HttpRequest request = form(std::move(url), fields);
    // Posts sent from here are private even without a token.
    request.isPrivate = true;
    std::erase_if(readings_, [](const auto& kept) { return !kept->isActive(); });
    const auto reading = std::make_shared<Reading>();
    readings_.push_back(reading);
    // The callbacks use a plain pointer, since `readings_` owns the job and the sweep above spares
    // active ones. `shown` is copied now because the request is moved away below.
    const auto deliver = [reading = reading.get(), shown = shownUrl(request.url),
                          listener = std::move(listener)](int status, const Reply& reply) {
        // This marks the job as finished, so that a later sweep can drop it.
        reading->cancel();
        // Without a reply, the client has told why none came.
        if (!reply)
            return listener(nullptr);
        if (!reply->is_object())
            report(fmt::format("{}: not understood (status {}, and no JSON object)", shown, status));
        listener(reply->is_object() ? reply : nullptr);
    };
    reading->transfer = http_.request(
        std::move(request), [this, reading = reading.get(), deliver, decode](const HttpResponse& event) {
            // A failed transfer skips decoding; a reply with an error status is still decoded, and
            // its status serves only the report.
            if (event.isError())
                return deliver(event.status, nullptr);
            reading->decoding = decodeReply(
                event.response,
                [deliver, status = event.status](const Reply& reply) { deliver(status, reply); }, decode);
        });
    return Handle(reading);
}

Handle Network::decodeReply(std::string text, Listener listener, Decoder decode) {
    return worker_.run(
        [text = std::move(text), decode] { return std::make_shared<const Json>(decode(text)); },
        [this, listener = std::move(listener)](Reply reply) {
            // The listener gets a shared pointer, so it may keep a copy beyond this call.
            listener(reply);
            worker_.discard(std::move(reply));
        });
}

Handle Network::networkRequest2(HttpRequest request, HttpClient::Listener listener, Callback onFailure) {
    std::erase_if(retries_, [](const auto& kept) { return !kept->isActive(); });
    const auto retries =
        std::make_shared<Retries>(*this, std::move(request), std::move(listener), std::move(onFailure));
    // The list shares ownership of the job before its first attempt starts.
    retries_.push_back(retries);
    retries->attempt();
    return Handle(retries);
}

} // namespace morvane
