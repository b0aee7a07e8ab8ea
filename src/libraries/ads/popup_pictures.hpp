#pragma once

#include "platform/core/files.hpp"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace morvane {

// The pictures that the server's popups download, kept in the temporary folder under their base names, so
// that later popups, in this run or the next, find them there. The folder is held within `Bound`: to make
// room the files used least recently go, and a picture that would pass it even so is refused. Files are
// written and removed on a thread of its own, so that no frame waits for the disk; until its file is written,
// a picture is read from memory.
class PopupPictures {
public:
    static constexpr std::uintmax_t Bound = std::uintmax_t{64} << 20U;
    // A downloaded picture came in one reply, of at most 4 MiB, and the game ships none larger.
    static constexpr std::size_t LargestPicture = std::size_t{4} << 20U;

    explicit PopupPictures(Files& files);
    PopupPictures(const PopupPictures&) = delete;
    PopupPictures& operator=(const PopupPictures&) = delete;
    // Finishes the file under way and drops the rest.
    ~PopupPictures() = default;

    // Keeps the picture under `name`; false if it would not fit with those still to be written.
    bool store(const std::string& name, std::string_view bytes);
    bool isKept(const std::string& name) const;
    // Nothing for a picture that is not kept.
    std::optional<std::string> read(const std::string& name) const;
    // Counts as the picture's latest use, so that it is among the last to go.
    void use(const std::string& name);

private:
    struct Job {
        std::string name;
        // None for a use.
        std::shared_ptr<const std::string> bytes;
    };
    struct Entry {
        std::uintmax_t bytes = 0;
        std::uint64_t lastUse = 0;
    };

    // The picture that is still to be written under `name`, if any.
    std::shared_ptr<const std::string> unwritten(const std::string& name) const;
    void work(const std::stop_token& stop);
    // Once, on the worker: the files that the folder holds already, the oldest first.
    void listFolder();
    void write(const std::string& name, const std::string& bytes);
    void touch(const std::string& name);
    // Removes the files used least recently until `bytes` more fit.
    void makeRoom(std::uintmax_t bytes);

    Files& files_;

    mutable std::mutex mutex_;
    std::condition_variable_any wake_;
    // The first stays while it is done, so that its picture can be read meanwhile.
    std::deque<Job> jobs_;
    std::uintmax_t queuedBytes_ = 0;

    // The worker's own.
    bool isListed_ = false;
    std::map<std::string, Entry> entries_;
    std::uintmax_t folderBytes_ = 0;
    std::uint64_t uses_ = 0;

    // Last, so that it is stopped before what it uses goes.
    std::jthread worker_;
};

} // namespace morvane
