#pragma once

#include "libraries/ads/ad_configuration.hpp"
#include "libraries/ads/ad_display.hpp"

namespace morvane {

// The makers' own ads, each a web page that closes or opens the browser through its links: a wall that slides
// in, an affiliate page over a backdrop, an interstitial that is loaded ahead, and the small "kelpin".
class TindleAds final : public AdAdapter {
public:
    explicit TindleAds(const AdServices& services);
    ~TindleAds() override;

    void init(AdUrls urls);
    void prepare(const std::string& placement) override;
    void show(const std::string& placement, const AdOptions& options) override;
    void remove(const std::string& placement) override;
    void unreveal(const std::string& placement) override { park(placement, true); }
    void reveal(const std::string& placement) override { park(placement, false); }

private:
    void showKvWall(const AdOptions& options);
    void showAffiliate(const AdOptions& options);
    void prepareInterstitial();
    void showInterstitial(const AdOptions& options);
    void removeInterstitial();
    void showKelpin(const AdOptions& options);
    void park(const std::string& placement, bool isParked);
    void announce(AdEvent::Kind kind, const std::string& placement) const;
    // Opens the link in the browser if its URL has that word in it.
    bool opensBrowser(const PageRequest& request, std::string_view word) const;

    const AdServices& services_;
    AdUrls urls_;
    Ref<WebView> wall_;
    Ref<Group> affiliate_;

    // The positions are centres.
    AdBox interstitialBox_;
    Ref<WebView> interstitialView_;
    Ref<Group> interstitial_; // until it has faded out
    Task interstitialFadeIn_;
    bool is_shown_interstitial_ = false;

    AdBox kelpinBox_{{100, 190}, {180, 150}};
    Point kelpinPicture_{145, 190};
    Ref<WebView> kelpinView_;
    Ref<Group> kelpin_;
};

} // namespace morvane
