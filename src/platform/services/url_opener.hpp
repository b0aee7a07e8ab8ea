#pragma once

#include <set>
#include <string>

namespace morvane {

// Hands a URL to the browser, or to the app that its scheme belongs to. URLs may come from a server or a web
// page, so only those of the web and of a few apps that the game shares to or sells through get as far as
// the system (`url_opener.cpp` has the list, and why each is there); any other is refused, and said once for
// its scheme, up to a few dozen schemes. Every opener is judged here, before its own `hasAppFor` or `launch`
// is asked.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    bool canOpen(const std::string& url) const;
    // False when the URL is refused or nothing could be started for it.
    bool open(const std::string& url);

private:
    virtual bool hasAppFor(const std::string& scheme) const = 0;
    virtual bool launch(const std::string& url) = 0;

    // The schemes refused so far, as far as they were said.
    std::set<std::string> refused_;
    // Further ones are no longer said.
    bool isQuiet_ = false;
};

} // namespace morvane
