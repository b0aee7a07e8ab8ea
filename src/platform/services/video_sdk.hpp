#pragma once

#include "platform/core/handle.hpp"

#include <string>

namespace morvane {

// A video ad network's kit. The networks agree on these operations, but each has its own words for its
// placements and events; its adapter knows them.
class VideoSdk {
public:
    struct Options {
        std::string appId;
        std::string appSignature;
        std::string provider; // for a kit that serves several networks
        bool autoCacheAds = false;
        bool verboseLogging = false;
    };

    struct Event {
        std::string phase;
        std::string type;
        std::string response;
        bool isError = false;
        bool isCompletedView = false;
    };
    using Listener = std::function<void(const Event&)>;

    virtual ~VideoSdk() = default;

    virtual Handle start(const Options& options, Listener listener) = 0;
    virtual void load(const std::string& placement) = 0;
    virtual bool isLoaded(const std::string& placement) const = 0;
    virtual void show(const std::string& placement) = 0;
    virtual void hide() = 0;
};

struct VideoSdks {
    VideoSdk& chartboost;
    VideoSdk& vungle;
    VideoSdk& applovin;
    VideoSdk& unityads;
};

} // namespace morvane
