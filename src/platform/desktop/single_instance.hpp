#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace morvane {

// The claim on a data folder, so that two games never save over each other. It is a lock on the folder, which
// the system lifts however the game ends, and a named pipe in it through which a later start hands over its
// URL.
class SingleInstance {
public:
    // If another game holds the folder, hands it `url` (unless that is empty) and throws.
    SingleInstance(const std::filesystem::path& folder, const std::string& url);
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;
    ~SingleInstance();

    // The oldest URL handed over and not yet taken. Never waits.
    std::optional<std::string> takeUrl();

private:
    std::filesystem::path pipePath_;
    int lock_ = -1;
    int pipe_ = -1;
    std::string received_;
};

} // namespace morvane
