#pragma once

#include "libraries/ads/video_adapter.hpp"

namespace morvane {

// The adapters of Chartboost, Vungle, AppLovin and Unity Ads, in the order in which they are started.
std::vector<std::unique_ptr<VideoAdapter>> newVideoAdapters(const AdServices& services,
                                                            const VideoSdks& sdks);

} // namespace morvane
