/*
 * Checks the network client, the push registration, the token store and basename() against local
 * servers and sandboxed folders. Most tests script a server's reply, send a request, let the
 * fixture settle or run its simulated clock, and compare what came back with what the server
 * received. Requests live as long as their Handle, so tests keep it until the reply is heard. A
 * replacement for one libcurl function, steered by a shared flag, makes a case that no server can
 * produce.
 */
#include "libraries/lib.hpp"
#include "libraries/loadsave.hpp"
#include "libraries/network/multipart_form_data.hpp"
#include "libraries/network/reply.hpp"
#include "libraries/notification/notification.hpp"
#include "libraries/notification/stand_in_push.hpp"
#include "online/online_test.hpp"
#include "online/raw_server.hpp"
#include "platform/desktop/desktop_credentials.hpp"

#include <curl/curl.h>
#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdarg>

#include <chrono>
#include <fstream>
#include <optional>
#include <thread>

namespace morvane::testing {
namespace {

// While it is set, libcurl seems to know no address for any transfer.
bool& isEffectiveUrlHidden() {
    // Returned by reference, so that a test can set the same flag that the replacement function
    // below reads.
    static bool isHidden = false;
    return isHidden;
}

} // namespace
} // namespace morvane::testing

// Its last fixed argument is an enumeration, an int, which promotes to itself.
#ifdef __clang__
#pragma clang diagnostic ignored "-Wvarargs"
#endif

// Stands in front of libcurl's own, which the client calls through this program's symbol.
extern "C" CURLcode curl_easy_getinfo(CURL* curl, CURLINFO info, ...) {
    using Real = CURLcode (*)(CURL*, CURLINFO, ...);
    // RTLD_NEXT looks past this program for the next definition of the name, which is libcurl's. A
    // plain lookup could find this very function and call it without end. The static keeps the
    // result, so the search runs once.
    static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "curl_easy_getinfo"));
    va_list arguments;
    va_start(arguments, info);
    // Whatever is asked for, the last argument is a pointer to where the answer goes, so it can be
    // read as void* and passed on unchanged.
    void* into = va_arg(arguments, void*);
    va_end(arguments);
    // Only the question about the address is answered here, with success and a null pointer. All
    // others go to libcurl, so the rest of the transfer behaves as usual.
    if (info == CURLINFO_EFFECTIVE_URL && morvane::testing::isEffectiveUrlHidden()) {
        *static_cast<const char**>(into) = nullptr;
        return CURLE_OK;
    }
    return real(curl, info, into);
}

namespace morvane::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class NetworkTest : public OnlineTest {
protected:
    // Sends one request and waits for its end. The check before settle() holds the client to a
    // rule: it never calls the listener from inside request(), not even for a request that it
    // refuses at once. If nothing is heard at all, value() throws and the test fails.
    HttpResponse send(HttpRequest request) {
        std::optional<HttpResponse> reply;
        const Handle handle = http.request(std::move(request), [&](const HttpResponse& got) { reply = got; });
        EXPECT_FALSE(reply);
        settle();
        return reply.value();
    }

    // Starts a request that is repeated on failure and notes its outcome in the two fields below.
    // The caller must keep the Handle, as dropping it ends the request.
    Handle retrying(Network& through, const std::string& url) {
        return through.networkRequest2(
            through.form(url, {{"a", "1"}}),
            [this](const HttpResponse& reply) { replies.push_back(reply.response); }, [this] { ++failures; });
    }

    std::vector<std::string> replies;
    int failures = 0;
};

TEST_F(NetworkTest, TheFormBodyIsExact) {
    MultipartFormData form(wallClock);
    const std::string line = "--" + form.boundary;
    EXPECT_THAT(form.boundary, ::testing::MatchesRegex("MPFD-[0-9a-f]{40}"));
    // A form without fields still has its opening blank lines and the closing boundary.
    EXPECT_EQ(form.getBody(), "\r\n\r\n\r\n" + line + "--\r\n");

    // Each kind of line break becomes CRLF: a lone LF, a CRLF and an LF CR pair give one each,
    // while two CRs give two. In the last field the CRLF between a and b disappears instead, so
    // "a\r\nb\nc" is sent as "ab\r\nc".
    form.addField("first", "あ\nb\r\nc\n\rd\r\re");
    form.addField("last", "a\r\nb\nc");
    const std::string body =
        "\r\n\r\n" + line +
        "\r\nContent-Disposition: form-data; name=\"first\"\r\n\r\nあ\r\nb\r\nc\r\nd\r\n\r\ne\r\n" + line +
        "\r\nContent-Disposition: form-data; name=\"last\"\r\n\r\nab\r\nc\r\n" + line + "--\r\n";
    EXPECT_EQ(form.getBody(), body);
    // The length counts bytes, not characters; the あ alone takes three in UTF-8.
    EXPECT_EQ(form.getHeaders(),
              (HttpHeaders{{"MIME-Version", "1.0"},
                           {"Content-Type", "multipart/form-data; boundary=" + form.boundary},
                           {"Content-Length", std::to_string(body.size())}}));
}

TEST_F(NetworkTest, TheClientRefusesWhatIsUnsafe) {
    const Server impostor(Server::Protocol::Https);
    const std::string file = "file://" + files.pathOf(ImagesDir + "icon.png", Folder::Resource).string();
    server.answer("/fine", "fine");
    server.answer("/moved", server.url("/fine"), 302);
    server.answer("/to-file", file, 302);
    server.answer("/circle", server.url("/circle"), 302);
    // These 5,242,880 bytes are over the client's limit for a reply. The 3 MiB of a later test are
    // under it.
    server.answer("/huge", std::string(5 << 20, 'x'));

    EXPECT_EQ(send({server.url("/moved")}).url, server.url("/fine"));
    // A 404 is an answer with a status, unlike the cases below, which give no usable reply.
    EXPECT_EQ(send({server.url("/absent")}).status, 404);
    // In order: a local file, an HTTPS server whose certificate the client has no reason to
    // accept, a redirect to a file, a redirect to itself without end, a reply that is too large,
    // and no address.
    for (const std::string& url : {file, impostor.url("/"), server.url("/to-file"), server.url("/circle"),
                                   server.url("/huge"), std::string()})
        EXPECT_TRUE(send({url}).isError()) << url;
    // The line break in the method would let it write a request line and a header of its own.
    EXPECT_TRUE(send({server.url("/fine"), "GET /fine HTTP/1.1\r\nX:"}).isError());
    // The HTTPS request is given up during the handshake, before anything of it is sent.
    EXPECT_THAT(impostor.received("/"), IsEmpty());
}

TEST_F(NetworkTest, TheTokenIsNeverRedirectedToAnotherOrigin) {
    Server elsewhere;
    elsewhere.answer("/taken", "{}");
    server.answer("/kept", "{}");
    // Keeps the colon and the port, as in ":8080", to build a target that names a host but no
    // scheme. Such an address takes its scheme from the request, so it must be resolved before
    // origins can be compared.
    const std::string port = elsewhere.url().substr(elsewhere.url().rfind(':'));
    // A 307 or 308 would send the form again and a 302 would turn it into a GET without one. With
    // a token in the form, all are refused.
    const std::pair<std::string, int> away[] = {{elsewhere.url("/taken"), 307},
                                                {elsewhere.url("/taken"), 308},
                                                {elsewhere.url("/taken"), 302},
                                                {"//127.0.0.1" + port + "/taken", 307}};
    for (const auto& [target, status] : away) {
        server.answer("/api", target, status);
        EXPECT_TRUE(send(network.form(server.url("/api"), {{"token", "secret"}})).isError()) << target;
    }
    EXPECT_THAT(elsewhere.received("/taken"), IsEmpty());

    // Both targets have the request's own origin, one as a bare path and one with its scheme in
    // capitals, which does not count in a comparison. The 308 repeats the POST, so the form
    // arrives whole both times.
    for (const std::string& target : {std::string("/kept"), "HTTP" + server.url("/kept").substr(4)}) {
        server.answer("/api", target, 308);
        EXPECT_EQ(send(network.form(server.url("/api"), {{"token", "secret"}})).url, server.url("/kept"));
    }
    EXPECT_THAT(server.received("/kept"),
                ElementsAre(Server::Form{{"token", "secret"}}, Server::Form{{"token", "secret"}}));
    // Without a token the form may go to another origin. This has to come after the check that
    // nothing arrived there.
    server.answer("/api", elsewhere.url("/taken"), 307);
    EXPECT_EQ(send(network.form(server.url("/api"), {{"uid", "1"}})).url, elsewhere.url("/taken"));
}

// What the client makes of a redirect, however its status line is written: libcurl's own reading decides.
TEST_F(NetworkTest, ARedirectIsTakenAsLibcurlReadsItAndTheTokenStaysWithItsOrigin) {
    // Followed means that the redirect was taken, Kept that its own reply was handed over as the
    // answer, and Failed that there was no answer.
    enum class Outcome { Followed, Kept, Failed };
    struct Wording {
        std::string head;
        Outcome outcome;
        std::string method; // of the request that a followed redirect makes
    };
    const Wording wordings[] = {
        {"HTTP/1.1 307 Temporary Redirect", Outcome::Followed, "POST"},
        {"HTTP/1.1  307 X", Outcome::Followed, "POST"},
        {"HTTP/1.1 \t307 X", Outcome::Followed, "POST"},
        {"HTTP/1.1\t307 X", Outcome::Failed},
        {"HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1  307 X", Outcome::Followed, "POST"},
        {"HTTP/1.0 302 Found", Outcome::Followed, "GET"},
        {"HTTP/1.0  302 Found", Outcome::Followed, "GET"},
        {"http/1.1 302 found", Outcome::Kept},
        {"HTTP/1.1 301 Moved", Outcome::Followed, "GET"},
        {"HTTP/1.1  301 Moved", Outcome::Followed, "GET"},
        {"HTTP/1.1  302 Found", Outcome::Followed, "GET"},
        {"HTTP/1.1  303 See Other", Outcome::Followed, "GET"},
        {"HTTP/1.1  308 Permanent Redirect", Outcome::Followed, "POST"},
    };
    RawServer home;
    RawServer elsewhere;
    home.answer("/kept", rawReply("HTTP/1.1 200 OK", "kept"));
    elsewhere.answer("/steal", rawReply("HTTP/1.1 200 OK", "stolen"));
    const auto post = [&] { return send(network.form(home.url("/api"), {{"token", "secret"}})); };
    for (const auto& [head, outcome, method] : wordings) {
        SCOPED_TRACE(head);
        // The Location line is added to the end of the head, so in the case with an interim 100
        // reply it belongs to the 307 after it.
        home.answer("/api", rawReply(head + "\r\nLocation: " + elsewhere.url("/steal"), "first"));
        const HttpResponse away = post();
        // With the token in the form, another origin gives an error whether the redirect was read
        // or the reply failed. Only a reply that libcurl does not take for a redirect comes
        // through, with its own body.
        EXPECT_EQ(away.isError() ? "" : away.response, outcome == Outcome::Kept ? "first" : "");

        home.answer("/api", rawReply(head + "\r\nLocation: /kept", "first"));
        const HttpResponse kept = post();
        using Reply = std::pair<std::string, std::string>;
        // The address tells the outcomes apart as well: that of the target when followed, that of
        // the request when kept, and both parts empty after a failure.
        const Reply expected = outcome == Outcome::Followed ? Reply("kept", home.url("/kept"))
                               : outcome == Outcome::Kept   ? Reply("first", home.url("/api"))
                                                            : Reply();
        EXPECT_EQ(Reply(kept.response, kept.url), expected);
        if (outcome == Outcome::Followed) {
            const RawServer::Received followed = home.received().back();
            EXPECT_EQ(followed.method, method);
            // A redirect that turns the POST into a GET must drop the body, and the token with it.
            EXPECT_EQ(followed.body.find("secret") != std::string::npos, method == "POST");
        }
    }
    EXPECT_THAT(elsewhere.received(), IsEmpty());

    // The target has the same origin, so the rule about the token does not stop this circle; only
    // the limit on redirects does.
    home.answer("/circle", rawReply("HTTP/1.1  307 X\r\nLocation: /circle", ""));
    const std::size_t before = home.received().size();
    EXPECT_TRUE(send(network.form(home.url("/circle"), {{"token", "secret"}})).isError());
    // The request and eight redirects.
    EXPECT_EQ(home.received().size() - before, 9);
}

TEST_F(NetworkTest, EachFailureIsToldInOneLineThatHoldsNoSecret) {
    RawServer home;
    home.answer("/away", rawReply("HTTP/1.1  307 X\r\nLocation: " + server.url("/"), ""));
    home.answer("/garbled", rawReply("HTTP/1.1 200 OK", "<html>"));
    home.answer("/mangled", "HTTP/1.1\t200 OK\r\n\r\n{}");
    // The first is refused for leaving the origin with a token. The second is a good HTTP reply
    // that is not JSON, and the third has a tab in its status line.
    const std::pair<std::string, std::string> cases[] = {
        {"/away", "refused"}, {"/garbled", "not understood"}, {"/mangled", "not understood"}};
    for (const auto& [path, kind] : cases) {
        ::testing::internal::CaptureStderr();
        const Handle request = network.request(home.url(path + "?key=hidden"), {{"token", "secret"}},
                                               [](const Network::Reply&) {});
        settle();
        const std::string told = ::testing::internal::GetCapturedStderr();
        // The address is told without its query, so that "key=hidden" stays out of the message, as
        // does the token of the form.
        EXPECT_THAT(told, ::testing::StartsWith("morvane: " + home.url(path) + ": " + kind));
        EXPECT_EQ(std::ranges::count(told, '\n'), 1) << told;
        EXPECT_THAT(told, ::testing::Not(::testing::AnyOf(::testing::HasSubstr("secret"),
                                                          ::testing::HasSubstr("hidden"))));
    }
    EXPECT_THAT(server.received("/"), IsEmpty());
}

TEST_F(NetworkTest, AReplyFromNoKnownAddressIsNoAnswer) {
    server.answer("/fine", "fine");
    // Set for this one transfer and cleared before the checks. The last request shows that the
    // same address answers normally again.
    isEffectiveUrlHidden() = true;
    ::testing::internal::CaptureStderr();
    const HttpResponse reply = send({server.url("/fine")});
    const std::string told = ::testing::internal::GetCapturedStderr();
    isEffectiveUrlHidden() = false;
    EXPECT_TRUE(reply.isError());
    // The server did answer, but without an address the client cannot tell which origin the reply
    // came from, so it passes for none.
    EXPECT_EQ(told, "morvane: " + server.url("/fine") + ": no answer (its address is unknown)\n");
    EXPECT_EQ(send({server.url("/fine")}).response, "fine");
}

TEST_F(NetworkTest, AnErrorStatusIsRetriedTenTimesSixSecondsApart) {
    server.answer("/popup", "", 500);
    const Handle request = retrying(network, server.url("/popup"));
    // Tries at 0, 6, 12 and so on up to 48 seconds make nine. The tenth is due at 54, just after
    // this stop.
    clock.run(53'000);
    EXPECT_THAT(server.received("/popup"), SizeIs(9));
    EXPECT_EQ(failures, 0);
    // The extra minute would show an eleventh try. The failure is told once, after the last one,
    // and never for those before it.
    clock.run(60'000);
    EXPECT_THAT(server.received("/popup"), SizeIs(10));
    EXPECT_EQ(failures, 1);
    EXPECT_THAT(replies, IsEmpty());
}

TEST_F(NetworkTest, NoAnswerIsRetriedAHundredTimesAndARecoveryIsHeardOnce) {
    // The client does not follow a redirect to this scheme, so each try counts as no answer,
    // though the server sees it and can count it.
    server.answer("/popup", "gopher://nowhere", 302);
    Handle request = retrying(network, server.url("/popup"));
    // A hundred tries fit into ten seconds, so they follow each other at about a tenth of a
    // second, much faster than after an error status.
    clock.run(10'000);
    EXPECT_THAT(server.received("/popup"), SizeIs(100));
    EXPECT_EQ(failures, 1);

    request = retrying(network, server.url("/popup"));
    // Long enough for some tries to fail before the server recovers. The count of failures stays
    // at the one from the first request.
    clock.run(200);
    server.answer("/popup", "at last");
    clock.run(60'000);
    EXPECT_THAT(replies, ElementsAre("at last"));
    EXPECT_EQ(failures, 1);
}

// A reply is decoded on the worker, so the client's poll only hands it over, and the listener hears it from
// the worker's poll. A request dropped meanwhile is never heard.
TEST_F(NetworkTest, AReplyIsDecodedOffTheGameThreadAndHeardFromTheWorker) {
    server.answer("/config", R"({"light_interval": 7})");
    // A worker of the test's own, so that nothing is decoded or heard until the test polls it.
    Worker decoding;
    Network direct(http, decoding, clock, wallClock);
    std::vector<std::optional<double>> heard;
    const auto listen = [&](const Network::Reply& reply) {
        heard.push_back(reply ? numberOf(*reply, "light_interval") : std::nullopt);
    };

    Handle dropped = direct.request(server.url("/config"), {{"uid", "1"}}, listen);
    http.poll();
    // The reply has already come from the client here, but its listener has not been called.
    // Dropping the Handle at this point must still silence it, so only one 7 is heard at the end.
    dropped = {};
    const Handle request = direct.request(server.url("/config"), {{"uid", "1"}}, listen);
    http.poll();
    EXPECT_THAT(heard, IsEmpty());
    while (heard.empty())
        decoding.poll();
    EXPECT_THAT(heard, ElementsAre(7));
}

TEST_F(NetworkTest, ASilentServerHoldsUpNoFrameAndIsGivenUpAfterThirtySeconds) {
    server.answer("/popup", "", Server::Silence);
    // A separate client, polled once in each frame of the simulated clock as in a running game.
    CurlClient impatient;
    Network direct(impatient, worker, clock, wallClock);
    const Handle frames = clock.everyFrame([&](Milliseconds) { impatient.poll(); });
    const Handle request = retrying(direct, server.url("/popup"));
    // The socket works in real time, which the simulated clock does not pass. The request must
    // have reached the server before the clock is moved on.
    while (server.received("/popup").empty())
        impatient.poll();
    // Stops at 29,900 ms, still within the limit; the 200 ms that follow cross the 30,000.
    clock.run(29'900);
    EXPECT_TRUE(request.isActive());
    ::testing::internal::CaptureStderr();
    clock.run(200);
    EXPECT_FALSE(request.isActive());
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "morvane: " + server.url("/popup") + ": timed out\n");
    clock.run(60'000);
    // A timeout ends the request for good: it is not tried again, and the failure callback is not
    // called either.
    EXPECT_THAT(server.received("/popup"), SizeIs(1));
    EXPECT_EQ(failures, 0);
}

// A game's client takes a bounded share of its replies in each frame, and hands over what it held back in the
// later ones, so that a large reply still comes whole and intact.
TEST_F(NetworkTest, AGameReceivesALargeReplyWholeOverSeveralFrames) {
    std::string large(std::size_t{3} << 20U, '\0');
    // The alphabet's 26 letters do not divide a power of two, so a lost or swapped piece shows.
    // Without a piece of 16,384 bytes, for example, the letters after it would be off by four.
    for (std::size_t i = 0; i < large.size(); ++i)
        large[i] = static_cast<char>('a' + i % 26);
    server.answer("/large", large);
    CurlClient impatient;
    std::optional<HttpResponse> reply;
    const Handle request =
        impatient.request({.url = server.url("/large")}, [&](const HttpResponse& got) { reply = got; });
    // Real time, as the transfer is real; the limit keeps a reply that never comes from hanging
    // the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int frames = 0;
    for (; !reply && std::chrono::steady_clock::now() < deadline; ++frames) {
        impatient.poll();
        // Long enough for all of it to have come, had each frame taken what it could.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, HttpResponse::Ok);
    // Compared as a truth value, so that a failure does not print two strings of 3 MiB.
    EXPECT_TRUE(reply->response == large);
    // Counts the polls that were needed. One or two would mean that a frame took more than its
    // share.
    EXPECT_GE(frames, 3);
}

class PushTest : public OnlineTest {
protected:
    PushTest() {
        config.keys = {"key", "123456789012"};
        // Settles the files of an earlier run before the first start(). The check given for the
        // notification's file finds no fault with any JSON.
        loadsave.finishLastSave(
            {{std::string(Notification::FILE_NAME), [](const Json&) { return std::nullopt; }}});
    }

    // emplace() destroys the previous Notification before it builds the next, so a second call is
    // like another launch over the same files and the same push service.
    void start(const std::string& reply) {
        server.answer("notification/init.php", reply);
        notification.emplace(Notification::Services{config, device, print, loadsave, network, push, alerts});
        notification->init();
        settle();
    }

    // The answer comes through a callback, so settle() has to run before the copy is returned.
    PushService::Tags tags() {
        PushService::Tags current;
        const Handle query = push.getTags([&](const PushService::Tags& got) { current = got; });
        settle();
        return current;
    }

    // Members are destroyed in reverse order, so the notification goes before the loadsave and the
    // push service that it was given.
    Loadsave loadsave{files, print};
    StandInPush push{clock};
    std::optional<Notification> notification;
};

TEST_F(PushTest, TheIdIsKeptAndTheTagsAreReplacedOnlyWithAnId) {
    push.sendTags({{"old", "1"}});
    start(R"({"id": 7, "tags": {"rank": 3, "paid": false}})");
    // Tags are strings: the number 3 becomes "3" and the boolean becomes "false". The old tag is
    // gone, as the new set replaces the whole of the former one.
    const PushService::Tags expected{{"rank", "3"}, {"paid", "false"}};
    EXPECT_EQ(tags(), expected);
    // A reply with tags but no id, and one that is not JSON, both leave the tags alone.
    start(R"({"tags": {"other": "x"}})");
    start("<html>");
    EXPECT_EQ(tags(), expected);

    const auto forms = server.received("/side/morvane/notification/init.php");
    ASSERT_THAT(forms, SizeIs(3));
    // The first registration has no id to send. The third still sends the 7, which the two replies
    // without an id did not erase.
    EXPECT_EQ(forms[0], (Server::Form{{"platform", "Android"}, {"language", "ja"}, {"app_ver", "1"}}));
    EXPECT_EQ(forms[2].at("id"), "7");

    config.keys.google_product_number.clear();
    EXPECT_THROW(start("{}"), std::runtime_error);
}

TEST_F(PushTest, AnOpenedMessageShowsItsAlert) {
    start("{}");
    using Data = std::map<std::string, std::string>;
    // Data without a known key shows nothing, while no data at all shows the plain message. A
    // discount comes before a pressed button when both are there.
    const std::pair<std::optional<Data>, std::string> cases[] = {
        {Data{{"other", "1"}}, ""},
        {std::nullopt, "OneSignal Message/hello"},
        {Data{{"discount", "1"}, {"actionSelected", "b"}}, "Discount!/hello"},
        {Data{{"actionSelected", "b"}}, "Button Pressed!/ButtonID:b"}};
    for (const auto& [data, expected] : cases) {
        push.open({"hello", data});
        EXPECT_EQ(alerts.current() ? alerts.current()->title + "/" + alerts.current()->message : "",
                  expected);
        // Dismisses the alert, so that the next case does not read this one's.
        display.input().press(Key::Enter);
    }
}

// Only its id is looked for, so any JSON will do; a kept answer that is not is kept aside, and the
// registration goes on without an id.
TEST_F(PushTest, AKeptAnswerThatCannotBeReadIsKeptAside) {
    namespace fs = std::filesystem;
    const fs::path path = files.pathOf(Notification::FILE_NAME);
    // The first file lacks its closing brace. The second is a folder that is not empty, which a
    // plain removal could not clear away.
    const std::pair<std::function<void()>, std::string> kinds[] = {
        {[&] { std::ofstream(path) << R"({"id": 7)"; }, "it cannot be read as JSON"},
        {[&] { fs::create_directories(path / "inside"); }, "it is a folder"},
    };
    for (const auto& [make, reason] : kinds) {
        SCOPED_TRACE(reason);
        // Both names are cleared, as the round before left its damaged file behind.
        fs::remove_all(path);
        fs::remove_all(fs::path(path).concat(".damaged"));
        make();
        ::testing::internal::CaptureStderr();
        start("{}");
        EXPECT_THAT(::testing::internal::GetCapturedStderr(),
                    HasSubstr("info.json is damaged (" + reason + "); it is kept as info.json.damaged"));
        EXPECT_TRUE(fs::exists(fs::path(path).concat(".damaged")));
        // The broken file did contain the id 7, so this shows that nothing is salvaged from it.
        EXPECT_FALSE(server.received("/side/morvane/notification/init.php").back().contains("id"));
    }
}

// A file that cannot hold a token gives none, and is kept aside without a word of what it holds.
TEST(Credentials, ATokenFileThatCannotBeReadIsKeptAside) {
    namespace fs = std::filesystem;
    const Sandbox sandbox;
    const fs::path folder = sandbox.root() / "credentials";
    FileCredentials credentials(sandbox.folders().documents, folder);
    const std::pair<std::function<void(const fs::path&)>, std::string> kinds[] = {
        {[](const fs::path& file) { fs::resize_file(file, 1 << 20); }, "it is larger than 65536 bytes"},
        {[](const fs::path& file) {
             fs::remove(file);
             fs::create_directories(file / "inside");
         },
         "it is a folder"},
    };
    for (const auto& [make, reason] : kinds) {
        SCOPED_TRACE(reason);
        // With the folder emptied, the file that storeToken() makes is the only one in it, so its
        // name, which the store chooses, can be read from the folder.
        fs::remove_all(folder);
        ASSERT_TRUE(credentials.storeToken("secret"));
        const fs::path file = fs::directory_iterator(folder)->path();
        make(file);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(credentials.loadToken(), std::nullopt);
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_THAT(said, HasSubstr(file.filename().string() + " is damaged (" + reason +
                                    "); it is kept as " + file.filename().string() + ".damaged"));
        EXPECT_THAT(said, Not(HasSubstr("secret")));
        EXPECT_TRUE(fs::exists(fs::path(file).concat(".damaged")));
        // The damaged file no longer occupies the name, so a new token can be stored and read at
        // once.
        ASSERT_TRUE(credentials.storeToken("fresh"));
        EXPECT_EQ(credentials.loadToken(), "fresh");
    }
}

TEST(Credentials, WithoutAKeyringTheTokenIsInAPrivateFileApartFromTheSaves) {
    namespace fs = std::filesystem;
    const Sandbox sandbox;
    const Folders folders = sandbox.folders();
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 1);
    ::setenv("XDG_STATE_HOME", (sandbox.root() / "state").c_str(), 1);

    ASSERT_TRUE(KeyringCredentials(folders.documents).storeToken("secret"));
    // Each line uses a new object, so the token must come from the disk. The same folder written
    // with a final dot finds it, while another folder has no token of its own.
    EXPECT_EQ(KeyringCredentials(folders.documents / ".").loadToken(), "secret");
    EXPECT_EQ(KeyringCredentials(folders.caches).loadToken(), std::nullopt);
    EXPECT_TRUE(fs::is_empty(folders.documents));
    // The token's file may be read and written by its owner and by nobody else.
    EXPECT_EQ(fs::directory_iterator(sandbox.root() / "state/morvane")->status().permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
}

// The game's folder in the user's state, and the driver's beside its saves, are their owner's alone, even
// when an earlier version made them open to all.
TEST(Credentials, TheFolderOfATokenIsPrivate) {
    namespace fs = std::filesystem;
    const Sandbox sandbox;
    const fs::path documents = sandbox.folders().documents;
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 1);
    ::setenv("XDG_STATE_HOME", (sandbox.root() / "state").c_str(), 1);
    // With this mask a new folder would get 755 by default, so 700 shows that the store sets the
    // rights itself. The old mask is put back at the end, as it belongs to the whole process.
    const ::mode_t umask = ::umask(022);

    KeyringCredentials game(documents);
    FileCredentials driver(documents, documents / "credentials");
    const struct {
        Credentials& credentials;
        fs::path folder;
    } cases[] = {{game, sandbox.root() / "state/morvane"}, {driver, documents / "credentials"}};
    for (const auto& [credentials, folder] : cases) {
        SCOPED_TRACE(folder);
        ASSERT_TRUE(credentials.storeToken("secret"));
        EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all);
        // Opens the folder from 700 to 755. Reading the token, not just storing one, must close it
        // again.
        fs::permissions(folder,
                        fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                            fs::perms::others_exec,
                        fs::perm_options::add);
        EXPECT_EQ(credentials.loadToken(), "secret");
        EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all);
    }
    ::umask(umask);
}

TEST(Basename, IsTheLastSegmentLessOneEnding) {
    // Only a final ".dds" in small letters is taken off, and only that: "c.png.dds" keeps its
    // ".png". A path that ends in a slash has an empty name, and a query stays part of it.
    const std::pair<std::string, std::string> cases[] = {
        {"a/b/c.png.dds", "c.png"}, {"c.DDS", "c.DDS"}, {"a/", ""}, {"http://h/a.png?v=1", "a.png?v=1"}};
    for (const auto& [path, name] : cases)
        EXPECT_EQ(basename(path), name);
}

} // namespace
} // namespace morvane::testing
