#pragma once

#include "platform/display/canvas.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace morvane {

class Pictures;

// The memory that all the pictures from outside take together, those of every page, ad and popup: the files
// that they keep, those of hidden views included, and the textures decoded from them, counted from the moment
// that each is asked for. It is 64 MiB: a page may have 32 MiB of pixels, so the largest fits beside smaller
// ads and a popup, more than a phone's screen shows at once, and a game that a server floods with the worst
// that it may send stays well within 100 MB of a quiet one. To make room it lets go of the pictures of hidden
// views, those hidden longest first, and never of one that is shown. What finds no room even so is not kept,
// or not decoded, and draws nothing; that is said once in a run.
class PictureBudget {
public:
    static constexpr std::size_t Bytes = std::size_t{64} << 20U;

    explicit PictureBudget(Graphics& graphics, std::size_t bytes = Bytes)
        : shared_(std::make_shared<Shared>(graphics, bytes)) {}

    // What the pictures hold now.
    std::size_t used() const { return shared_->used; }

private:
    friend class Pictures;

    // With the pictures, which may outlive the budget at the end, as removed views do until the next frame.
    struct Shared {
        Shared(Graphics& graphics, std::size_t bytes) : graphics(graphics), bytes(bytes) {}

        // Makes room for `more` bytes, for `asker`; false if there is none even so.
        bool makeRoom(std::size_t more, const Pictures& asker, std::string_view name);

        Graphics& graphics;
        const std::size_t bytes;
        std::size_t used = 0;
        std::set<Pictures*> all;
        // Counts the hidings, so that the longest hidden are known.
        std::uint64_t hidings = 0;
        bool isSaid = false;
    };

    std::shared_ptr<Shared> shared_;
};

// The pictures of one page or popup, which come from outside. A few bytes can claim gigabytes of pixels, so a
// picture is measured from its header before it is kept, and together they stay within a budget of pixels,
// besides the bytes of the `PictureBudget` that all share. A picture is kept as its file, and decoded only
// when it is asked for while its view is shown; hiding the view lets the textures go.
class Pictures {
public:
    // Hidden until it is told otherwise.
    explicit Pictures(PictureBudget& budget);
    Pictures(const Pictures&) = delete;
    Pictures& operator=(const Pictures&) = delete;
    ~Pictures();

    // Keeps the file; false if it is no PNG or JPEG picture, is too large or finds no room. A name is kept
    // once, and true while it is.
    bool add(const std::string& name, std::string_view file);
    // The size of a picture that was kept, even if it has been let go since.
    std::optional<Size> sizeOf(const std::string& name) const;
    // Decoded when it is first asked for while shown; null while hidden, or if the picture is not kept or
    // finds no room.
    std::shared_ptr<Texture> texture(const std::string& name);
    // One of them is still to be handed to the device.
    bool isWaiting() const;
    // The name of one whose picture proved damaged as it was decoded, if any has.
    std::optional<std::string> damaged() const;

    void setShown(bool isShown);
    bool isShown() const { return isShown_; }
    // Some were let go for want of room, so that their view must fetch them again to show them.
    bool hasLost() const { return hasLost_; }

private:
    friend class PictureBudget;

    struct Entry {
        std::string file;
        Size size;
        std::size_t pixelBytes = 0;
        std::shared_ptr<Texture> texture;
    };

    void take(std::size_t bytes);
    void give(std::size_t bytes);
    void dropTextures();
    // Lets go of every file and texture, for want of room.
    void letGo();

    std::shared_ptr<PictureBudget::Shared> budget_;
    std::map<std::string, Entry> entries_;
    std::uint64_t pixels_ = 0;
    // Of the budget's.
    std::size_t held_ = 0;
    bool isShown_ = false;
    bool hasLost_ = false;
    std::uint64_t hiddenAt_ = 0;
};

} // namespace morvane
