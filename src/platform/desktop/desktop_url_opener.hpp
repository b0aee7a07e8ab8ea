#pragma once

#include "platform/services/url_opener.hpp"

namespace morvane {

// Opens URLs through xdg-open, which gets the URL as its one argument; no shell is involved.
class DesktopUrlOpener final : public UrlOpener {
    bool hasAppFor(const std::string& scheme) const override;
    bool launch(const std::string& url) override;
};

} // namespace morvane
