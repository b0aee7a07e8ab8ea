/*
 * Drives the ads and remote popups by hand: a test sets the server's replies, runs the clock, and
 * then looks at the visible texts, the outbox and what the puppet kits were asked to do. The
 * fixture's members are built from one another in the order of their declaration, from the server
 * to the popups, so none may move above one that it uses.
 */
#pragma once

#include "config/config.hpp"
#include "libraries/ads/ads.hpp"
#include "libraries/ads/remote_popups.hpp"
#include "libraries/analytics.hpp"
#include "libraries/display/loading_modal.hpp"
#include "libraries/network/network.hpp"
#include "libraries/print.hpp"
#include "online/server.hpp"
#include "platform/core/wall_clock.hpp"
#include "platform/core/worker.hpp"
#include "platform/desktop/curl_client.hpp"
#include "platform/desktop/forked_workers.hpp"
#include "platform/display/text.hpp"
#include "platform/display/widgets/alerts.hpp"
#include "platform/services/device.hpp"
#include "platform/services/video_sdk.hpp"
#include "platform/web/pictures.hpp"
#include "playtest/outbox.hpp"
#include "playtest/visible_texts.hpp"
#include "support/display_test.hpp"

#include <nlohmann/json.hpp>

namespace morvane::testing {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// A video network's kit that does only what the test makes it do.
struct PuppetSdk : VideoSdk {
    Handle start(const Options& given, Listener listener) override {
        // Until a kit is started its options stay empty, so a test can tell whether it was started
        // and with what. Events reach the listener only when the test emits them through the
        // signal.
        options = given;
        return events.connect(std::move(listener));
    }
    void load(const std::string& placement) override { loads.push_back(placement); }
    bool isLoaded(const std::string& /*placement*/) const override { return hasVideo; }
    void show(const std::string& placement) override { shows.push_back(placement); }
    void hide() override {}

    std::optional<Options> options;
    Signal<const Event&> events;
    bool hasVideo = true;
    std::vector<std::string> loads;
    std::vector<std::string> shows;
};

// The online layer without the game, with the real HTTP client and workers, against a server on loopback.
class OnlineTest : public DisplayTest {
protected:
    // Enough frames for a request, or for a page with its pictures.
    void settle() { clock.run(20 * FrameTime); }

    void configure(const Json& entries) {
        // The reply has to be in place before init() asks for it, and the frames run afterwards
        // let it arrive.
        server.answer("ads/init.php", encodeJson({{"ads", entries}}));
        ads.init();
        settle();
    }

    std::vector<std::string> texts() {
        std::vector<std::string> all;
        for (const Text* text : visibleTexts(display))
            all.push_back(text->text());
        return all;
    }

    void press(const std::string& label) {
        const auto all = visibleTexts(display);
        // The whole label has to match, and the first match is tapped. The assertion returns
        // before the end iterator could be dereferenced, but it ends only this helper, not the
        // test.
        const auto found = std::ranges::find(all, label, &Text::text);
        ASSERT_NE(found, all.end()) << label << " is not among " << encodeJson(texts());
        tap((*found)->contentBounds().center());
    }

    Json opened() { return outbox.take()["urls"]; }
    std::string picture() { return files.read(ImagesDir + "icon.png", Folder::Resource).value(); }

    Server server;
    Config config{.platformName = "Android", .server = server.url()};
    DeviceFacts device{.language = "ja", .pixelHeight = 1920};
    Print print;
    VirtualWallClock wallClock{clock, 0};
    Outbox outbox;
    Analytics analytics{&outbox};
    CurlClient http{std::chrono::seconds(30)};
    ForkedWorkers workers{true};
    Worker worker{true};
    // Requests and background work move on only when the clock runs a frame, which is why settle()
    // is needed before a result can be checked. Being declared after the three objects it polls,
    // the handle is destroyed before them.
    Handle polling = clock.everyFrame([this](Milliseconds) { http.poll(), worker.poll(), workers.poll(); });
    PictureBudget pictureBudget{graphics};
    Web web{http, workers, pictureBudget};
    Network network{http, worker, clock, wallClock};
    Alerts alerts{display, ""};
    LoadingModal modal{display};
    PuppetSdk chartboost, vungle, applovin, unityads;
    AdServices services{config, device, print, display, web, network, alerts, modal, analytics, outbox};
    Ads ads{services, {chartboost, vungle, applovin, unityads}};
    RemotePopups popups{services, ads};
};

} // namespace morvane::testing
