/*
 * Runs an HTTP or HTTPS server on loopback that gives canned replies and keeps the form parts of
 * each request. The library calls State::handle() on its own threads while the test sets replies
 * and reads requests, so the mutex guards both. The constructor returns only once the server is
 * running, and the destructor releases held requests before it stops the server.
 */
#include "online/server.hpp"

#include <httplib.h>

namespace morvane::testing {

namespace {

std::unique_ptr<httplib::Server> newHttpsServer() {
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    const std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), X509_free);
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    // Issuer and subject are the same name, which makes the certificate self-signed. It is valid
    // from a minute ago until an hour from now.
    X509_set_issuer_name(certificate.get(), name);
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -60);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
    X509_set_pubkey(certificate.get(), key.get());
    // The signature covers all the fields set above, so it has to come last.
    X509_sign(certificate.get(), key.get(), EVP_sha256());
    return std::make_unique<httplib::SSLServer>(certificate.get(), key.get());
}

} // namespace

struct Server::State {
    void handle(const httplib::Request& request, httplib::Response& response) {
        std::unique_lock lock(mutex);
        // The reference points into a vector that the next request may reallocate, so it is used
        // only while the lock is held. Requests without multipart parts are recorded with an empty
        // form.
        Form& form = requests.emplace_back(request.path, Form()).second;
        for (const auto& [name, part] : request.files)
            form[name] = part.content;

        Reply reply{"", 404};
        for (const auto& [path, canned] : replies) {
            if (request.path.ends_with(path))
                reply = canned;
        }
        // A silent reply holds the request until the destructor sets isEnding; waiting gives up
        // the mutex, so other requests are still served. For a status such as 302, 302 / 100 is 3
        // and the body is used as the redirect's target.
        if (reply.status == Silence)
            ending.wait(lock, [this] { return isEnding; });
        else if (reply.status / 100 == 3)
            response.set_redirect(reply.body, reply.status);
        else
            response.status = reply.status, response.body = reply.body;
    }

    std::unique_ptr<httplib::Server> server;
    std::string origin;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable ending;
    bool isEnding = false;
    std::map<std::string, Reply> replies;
    std::vector<std::pair<std::string, Form>> requests;
};

Server::Server(Protocol protocol) : state_(std::make_unique<State>()) {
    ::setenv("no_proxy", "*", 1);
    const bool isSecure = protocol == Protocol::Https;
    state_->server = isSecure ? newHttpsServer() : std::make_unique<httplib::Server>();
    httplib::Server& server = *state_->server;
    const auto handle = [this](const httplib::Request& request, httplib::Response& response) {
        state_->handle(request, response);
    };
    server.Get(".*", handle).Post(".*", handle).set_keep_alive_max_count(1);
    state_->origin = (isSecure ? "https://127.0.0.1:" : "http://127.0.0.1:") +
                     std::to_string(server.bind_to_any_port("127.0.0.1"));
    state_->thread = std::thread([&server] { server.listen_after_bind(); });
    // A destructor that ran at once could otherwise call stop() before the loop had begun.
    while (!server.is_running())
        std::this_thread::yield();
}

Server::~Server() {
    {
        // Setting the flag under the mutex keeps a handler that is about to wait from missing the
        // notification. Handlers have to be woken before stop() and join(), because the listening
        // thread finishes only after its requests do.
        const std::lock_guard lock(state_->mutex);
        state_->isEnding = true;
    }
    state_->ending.notify_all();
    state_->server->stop();
    state_->thread.join();
}

std::string Server::url(const std::string& path) const {
    return state_->origin + path;
}

void Server::answer(const std::string& path, std::string body, int status) {
    const std::lock_guard lock(state_->mutex);
    state_->replies[path] = {std::move(body), status};
}

std::vector<Server::Form> Server::received(const std::string& path) const {
    const std::lock_guard lock(state_->mutex);
    std::vector<Form> forms;
    for (const auto& [asked, form] : state_->requests) {
        if (asked.ends_with(path))
            forms.push_back(form);
    }
    return forms;
}

} // namespace morvane::testing
