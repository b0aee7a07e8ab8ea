#pragma once

#include "platform/core/signal.hpp"

#include <optional>
#include <string>

namespace morvane {

class Alerts;
class Analytics;
class Display;
class LoadingModal;
class Network;
class Print;
class UrlOpener;
struct Config;
struct DeviceFacts;
struct Web;

// What the ad layer needs from outside. All of it outlives the layer.
struct AdServices {
    const Config& config;
    const DeviceFacts& device;
    const Print& print;
    Display& display;
    const Web& web;
    Network& network;
    Alerts& alerts;
    LoadingModal& loadingModal;
    Analytics& analytics;
    UrlOpener& urlOpener;
};

inline const std::string RewardedVideo = "rewardedVideo";
inline const std::string Interstitial = "interstitial";
inline const std::string Wall = "wall";

// The rewarded video, or one of its fallback placements: "rewardedVideo2" and so on.
inline bool checkRewardVideo(std::string_view placement) {
    return placement.starts_with(RewardedVideo);
}

// Where and how a placement is shown. What is absent keeps the placement's own value.
struct AdOptions {
    enum class Direction { Right, Left, Top, Bottom };

    std::optional<float> x;
    std::optional<float> y;
    std::optional<float> width;
    std::optional<float> height;
    // Of the picture behind "kelpin".
    std::optional<float> bg_x;
    std::optional<float> bg_y;
    // The side that the in-house wall slides in from.
    Direction direction = Direction::Right;

    bool operator==(const AdOptions&) const = default;
};

// What an adapter reports, and the ad service passes on.
struct AdEvent {
    static constexpr std::string_view name = "ad-event";

    // The ad service acts on all but the last.
    enum class Kind { Reward, RewardFailed, Error, Showed, Closed, Other };

    Kind kind = Kind::Other;
    // The service key of the network.
    std::string provider;
    std::string placement;
    // Of an error, the network's event as JSON; of any other kind, the network's own word for it.
    std::string response;
};

// One ad network, behind the operations that the ad service routes to it. A placement that the network does
// not serve is refused.
class AdAdapter {
public:
    AdAdapter() = default;
    AdAdapter(const AdAdapter&) = delete;
    AdAdapter& operator=(const AdAdapter&) = delete;
    virtual ~AdAdapter() = default;

    Handle addEventListener(std::function<void(const AdEvent&)> listener) {
        return listeners_.connect(std::move(listener));
    }

    virtual void prepare(const std::string& placement) = 0;
    virtual void show(const std::string& placement, const AdOptions& options) = 0;
    virtual void remove(const std::string& placement) = 0;
    // Park a placement off the screen, and bring it back.
    virtual void unreveal(const std::string& /*placement*/) {}
    virtual void reveal(const std::string& /*placement*/) {}

protected:
    void dispatchEvent(const AdEvent& event) const { listeners_.emit(event); }

private:
    Signal<const AdEvent&> listeners_;
};

} // namespace morvane
