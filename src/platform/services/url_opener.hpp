#pragma once

#include <string>

namespace morvane {

// Hands a URL to the browser, or to the app that its scheme belongs to. URLs may come from a server or a web
// page, so one whose scheme could name a local file, a folder or a share, open a help page or run a script,
// or one that could pass for an option, never gets as far as the system. Every opener is judged here, before
// its own `hasAppFor` or `launch` is asked.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    bool canOpen(const std::string& url) const;
    // False when the URL is refused or nothing could be started for it.
    bool open(const std::string& url);

private:
    virtual bool hasAppFor(const std::string& scheme) const = 0;
    virtual bool launch(const std::string& url) = 0;
};

} // namespace morvane
