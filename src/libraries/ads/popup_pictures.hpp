#pragma once

#include "platform/core/files.hpp"
#include "platform/core/lane.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace morvane {

// The pictures that the server's popups download, kept in the temporary folder under their base names, so
// that later popups, in this run or the next, find them there. The folder is held within `Bound`: to make
// room the files used least recently go, but never one that a popup has pinned, and a picture that would pass
// the bound even so is refused. Files are written and removed on a lane of their own, so that no frame waits
// for the disk; until its file is written, a picture is read from memory.
class PopupPictures {
public:
    static constexpr std::uintmax_t Bound = std::uintmax_t{64} << 20U;
    // A downloaded picture came in one reply, of at most 4 MiB, and the game ships none larger.
    static constexpr std::size_t LargestPicture = std::size_t{4} << 20U;

    struct State;

    // Keeps a picture in the folder for as long as it lives, so that a popup that has found it there can
    // still read it when it comes to build it.
    class Pin {
    public:
        Pin() = default;
        Pin(std::shared_ptr<State> state, std::string name);
        Pin(Pin&& other) noexcept = default;
        Pin& operator=(Pin&& other) noexcept;
        Pin(const Pin&) = delete;
        Pin& operator=(const Pin&) = delete;
        ~Pin() { release(); }

        // The picture is there, and stays while the pin does.
        explicit operator bool() const { return isKept_; }
        void release();

    private:
        std::shared_ptr<State> state_;
        std::string name_;
        bool isKept_ = false;
    };

    explicit PopupPictures(Files& files);
    PopupPictures(const PopupPictures&) = delete;
    PopupPictures& operator=(const PopupPictures&) = delete;
    // Finishes the file under way and drops the rest.
    ~PopupPictures() = default;

    // Keeps the picture under `name`, pinned; a pin that is not kept if it would not fit with those still to
    // be written, or beside those that are pinned.
    Pin store(const std::string& name, std::string_view bytes);
    // Pins the picture, and says whether it is kept.
    Pin find(const std::string& name);
    // Nothing for a picture that is not kept.
    std::optional<std::string> read(const std::string& name) const;
    // Counts as the picture's latest use, so that it is among the last to go.
    void use(const std::string& name);

private:
    std::shared_ptr<State> state_;
    // Last, so that it ends before what it uses goes.
    Lane writer_;
};

// What the game thread and the writer's lane share, under its lock; the files themselves are the lane's.
struct PopupPictures::State {
    struct Entry {
        std::uintmax_t bytes = 0;
        std::uint64_t lastUse = 0;
    };

    explicit State(Files& files) : files(files) {}

    // On the lane. Once: the files that the folder holds already, the oldest first.
    void listFolder();
    void write(const std::string& name, const std::shared_ptr<const std::string>& bytes);
    void touch(const std::string& name);
    // Removes the files used least recently, and not pinned, until `bytes` more fit.
    void makeRoom(std::uintmax_t bytes);
    // Whether it is still to be written, or in the folder. Under the lock.
    bool isKept(const std::string& name) const;

    Files& files;

    mutable std::mutex mutex;
    // The pictures that are still to be written, by name.
    std::map<std::string, std::shared_ptr<const std::string>, std::less<>> unwritten;
    std::uintmax_t unwrittenBytes = 0;
    // How many pins each picture has.
    std::map<std::string, int, std::less<>> pins;
    bool isListed = false;
    std::map<std::string, Entry, std::less<>> entries;
    std::uintmax_t folderBytes = 0;
    std::uint64_t uses = 0;
};

} // namespace morvane
