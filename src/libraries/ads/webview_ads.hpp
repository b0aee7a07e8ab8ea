#pragma once

#include "libraries/ads/ad_configuration.hpp"
#include "libraries/ads/ad_display.hpp"

namespace morvane {

// The outside networks whose ads are web pages. Each placement has a view that loads ahead and waits unseen.
// Their rewarded video plays in the browser, which proves it by opening the game with a digest that only the
// holder of the session id can make.
class WebviewAds final : public AdAdapter {
public:
    explicit WebviewAds(const AdServices& services) : services_(services) {}
    ~WebviewAds() override;

    void init(const AdUrls& urls);
    void prepare(const std::string& placement) override;
    void show(const std::string& placement, const AdOptions& options) override;
    void remove(const std::string& placement) override { prepare(placement); }
    void unreveal(const std::string& placement) override { park(placement, true); }
    void reveal(const std::string& placement) override { park(placement, false); }

    // Does nothing for a URL that carries no proof.
    void endedRewardedVideo(const std::string& url);

private:
    struct Placement {
        std::string url;
        AdOptions options; // of the last show
        Ref<WebView> view;
        bool isShown = false;
    };

    void makeView(const std::string& name, Size size);
    void park(const std::string& placement, bool isParked);
    void showRewardedVideo(const std::string& url);
    bool handleRequest(const std::string& name, const PageRequest& request);
    bool handleWallRequest(const PageRequest& request);
    bool isWallPage(const std::string& url) const;
    void announce(const std::string& phase, const std::string& placement) const;

    const AdServices& services_;
    std::map<std::string, Placement> placements_;
    bool isWallOpen_ = false;
};

} // namespace morvane
