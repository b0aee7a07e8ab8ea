#pragma once

#include "libraries/ads/ads.hpp"
#include "libraries/ads/remote_popups.hpp"
#include "libraries/ads/stand_in_sdks.hpp"
#include "libraries/display/loading_modal.hpp"
#include "libraries/network/network.hpp"
#include "libraries/network/offline_client.hpp"
#include "libraries/notification/notification.hpp"
#include "libraries/notification/stand_in_push.hpp"
#include "libraries/yoyaku/yoyaku.hpp"
#include "models/user.hpp"
#include "platform/services/device.hpp"
#include "platform/web/pictures.hpp"

namespace morvane {

struct Context;
struct Platform;

// The game's link to the outside, and its share of start-up and the lifecycle. Nothing waits for the network:
// the replies come when they come, and the game is whole without them.
class Online {
public:
    struct Services {
        const Platform& platform;
        const Config& config;
        const Print& print;
        Loadsave& loadsave;
        ModelHelper& modelHelper;
        Analytics& analytics;
        Display& display;
        Alerts& alerts;
    };

    explicit Online(const Services& services);

    Ads& ads() { return ads_; }
    const Web& web() const { return web_; }

    void registerForPush() { notification_.init(); }
    // Asks for the ad configuration and the user, once the game is restored. `launchUrl` may carry a bonus
    // code.
    void connect(const Context& context, const std::string& launchUrl);
    void goAway() { user_.save(); }
    void resume(const Context& context);
    void openUrl(const std::string& url) { ads_.onOpenUrl(url); }

private:
    const DeviceFacts device_;
    OfflineClient offline_;
    // Those of the ads, the popups and the promotion page, together.
    PictureBudget pictures_;
    const Web web_;
    Network network_;
    LoadingModal loadingModal_;
    // No push service or video network has a kit for the desktop. A port hands its own in here.
    StandInPush push_;
    StandInSdks sdks_;

    const AdServices adServices_;
    Ads ads_;
    RemotePopups popups_;
    Notification notification_;
    User user_;
    Yoyaku yoyaku_;
    Scope jobs_;
};

} // namespace morvane
