/*
 * Requests a popup's description with the screen size and platform, and turns a reply that is an
 * array into a `RemotePopup` on the display's top layer. These requests and the ones that a popup
 * posts itself both go through `send`, so either kind of reply can name a next popup, which comes
 * back in through `showRemotePopup`.
 */
#include "libraries/ads/remote_popups.hpp"

#include "config/config.hpp"
#include "libraries/ads/remote_popup.hpp"
#include "libraries/network/network.hpp"
#include "libraries/network/reply.hpp"
#include "platform/display/display.hpp"
#include "platform/display/widgets/alerts.hpp"

#include <nlohmann/json.hpp>

namespace morvane {

namespace {

// In one run. Replies that name each other would otherwise go on for ever.
constexpr int MaxPopups = 16;
constexpr std::size_t MaxElements = 256;

} // namespace

RemotePopups::RemotePopups(const AdServices& services, Ads& ads)
    : services_(services), ads_(ads), pictures_(services.display.files()) {}

RemotePopups::~RemotePopups() {
    // The popups lie in the display's layer but refer to this object, and their `onRemove` reaches
    // `ads_`, so they have to go while it still lives.
    for (const auto& popup : popups_)
        popup.remove();
    web_.remove();
}

void RemotePopups::showRemotePopup(const std::string& url) {
    // The count never falls, even after a request that fails: the sixteenth call still goes out,
    // the seventeenth does nothing.
    if (++fetched_ > MaxPopups)
        return;
    const Network::Fields fields{{"width", std::to_string(static_cast<int>(W))},
                                 {"height", std::to_string(static_cast<int>(H))},
                                 {"platform", services_.config.platformName}};
    fetches_ += send(services_.network.form(url, fields), [this, url](const Json& reply) {
        // Any other reply makes no popup, yet `send` still looks in it for a `remote_popup`.
        if (reply.is_array() && !reply.empty() && reply.size() <= MaxElements)
            popups_.emplace_back(services_.display.top().add<RemotePopup>(*this, reply, url));
    });
}

Handle RemotePopups::send(const HttpRequest& request, std::function<void(const Json&)> listener) {
    // The reply may be as large as the client allows, so it is decoded off the game's thread.
    const auto receive = [this, listener = std::move(listener)](const HttpResponse& event) {
        fetches_ += services_.network.decodeReply(event.response, [this,
                                                                   listener](const Network::Reply& reply) {
            listener(*reply);
            if (const auto next = textOf(*reply, "remote_popup"); next && !isTrue(*reply, "forced_logout"))
                showRemotePopup(*next);
        });
    };
    return services_.network.networkRequest2(request, receive, [this] { showConnectionError(); });
}

void RemotePopups::openWeb(const AdBox& box, const std::string& url) {
    // A new page replaces the open one. The box gives a corner but the view is placed by its
    // centre: corner (100, 50) with size 200 by 100 puts it at (200, 100).
    web_.remove();
    web_ = newAdView(services_, services_.display.top(), box.size, url, true)
               .at(Rect::at(box.position, box.size).center());
}

void RemotePopups::showConnectionError() {
    // Requests that fail while the notice is up share it, so that notices do not pile up.
    if (!notice_.isActive())
        notice_ = services_.alerts.show({"通信エラー", "電波の良い場所で\nもう一度お試しください。"},
                                        [](std::size_t) {});
}

} // namespace morvane
