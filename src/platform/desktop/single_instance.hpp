#pragma once

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

namespace morvane {

// The claim on a data folder, so that two games never save over each other, and a named pipe in it through
// which a later start hands over its URL. The claim is a lock on the folder, which the system lifts however
// the game ends, and a file in the folder that only one game can make, which names that game, so that a game
// that was killed keeps no later start out. Where the folder cannot be locked, the file alone keeps the
// claim.
class SingleInstance {
public:
    // If another game holds the folder, hands it `url` (unless that is empty) and throws.
    SingleInstance(const std::filesystem::path& folder, const std::string& url);
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;
    ~SingleInstance();

    // The URLs handed over and not yet taken, oldest first. Never waits, and takes only a few at a time, so
    // that whatever is written into the pipe costs a frame little.
    std::vector<std::string> takeUrls();

private:
    bool claim(const std::filesystem::path& folder);
    void receive();

    std::filesystem::path pipePath_;
    // The claim file, and whether what stands there is not one.
    std::filesystem::path claimPath_;
    bool isForeignClaim_ = false;
    int folder_ = -1; // locked where the file system allows
    int lock_ = -1;   // the claim file

    int pipe_ = -1;
    // The message that is arriving, and whether it is too long and is being dropped up to its end.
    std::string received_;
    bool isDropping_ = false;
    std::deque<std::string> urls_;
};

} // namespace morvane
