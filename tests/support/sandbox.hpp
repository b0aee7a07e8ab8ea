#pragma once

#include "platform/core/files.hpp"

namespace morvane::testing {

// A fresh set of folders for one test, beside the game's real resources. It is removed when the test ends.
class Sandbox {
public:
    Sandbox();
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;
    ~Sandbox();

    const std::filesystem::path& root() const { return root_; }
    Folders folders() const;

private:
    std::filesystem::path root_;
};

} // namespace morvane::testing
