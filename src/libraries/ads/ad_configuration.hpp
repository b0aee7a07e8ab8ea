#pragma once

#include "platform/core/json.hpp"

#include <map>
#include <optional>
#include <vector>

namespace morvane {

class Random;

// Placement to the page that serves it.
using AdUrls = std::map<std::string, std::string>;

// Which network serves which placement, as the server says.
struct AdConfiguration {
    struct Video {
        std::string service;
        std::optional<double> rate; // in percent
    };

    struct Ids {
        std::string appID;
        std::string appSignature;
    };

    // Takes a list of ad entries. An entry or a field of the wrong type is ignored.
    void read(const Json& entries);
    // Draws the network that the next rewarded video is asked of.
    void selectVideo(Random& random);
    // Empty for a placement that has none.
    std::string serviceOf(const std::string& placement) const;

    std::map<std::string, std::string> service{{"banner", "nend"},
                                               {"header", "nend"},
                                               {"footer", "nend"},
                                               {"icon", "nend"},
                                               {"wall", "applipromotion"}};
    std::vector<Video> video_list;
    // The services that the entries name.
    std::map<std::string, Ids> named;
    AdUrls inHouseUrls;
    AdUrls webUrls;
};

} // namespace morvane
