#pragma once

#include "support/sandbox.hpp"

#include <string>
#include <utility>
#include <vector>

namespace morvane::testing {

// Points the home folder and the XDG folders into a fresh, empty folder for as long as it lives, to see what
// a program leaves there. None of the XDG folders exists until something makes it.
class FreshHome {
public:
    FreshHome();
    FreshHome(const FreshHome&) = delete;
    FreshHome& operator=(const FreshHome&) = delete;
    ~FreshHome();

    // Each file or link made there, but those of the GL driver's shader cache. An empty folder does not
    // count.
    std::vector<std::string> written() const;

private:
    Sandbox sandbox_;
    std::vector<std::pair<std::string, std::string>> kept_;
};

} // namespace morvane::testing
