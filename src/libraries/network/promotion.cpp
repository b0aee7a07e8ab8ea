/*
 * Chooses between the shipped page and a server address, encoding the platform name so that a
 * space or "&" in it can't break the query.
 */
#include "libraries/network/promotion.hpp"

#include "config/config.hpp"
#include "libraries/library.hpp"

namespace morvane {

std::string promotionUrl(const Config& config) {
    if (config.server.empty())
        return ResouceDir + "web/promotion.html";
    return config.server + "/side/promotion/get.php?id=" + project_name +
           "&platform=" + url_encode(config.platformName);
}

} // namespace morvane
