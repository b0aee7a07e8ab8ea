#pragma once

#include "platform/core/lane.hpp"
#include "platform/display/picture_header.hpp"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace morvane {

// The pixels of a picture file as packed RGBA rows with premultiplied alpha, decoded straight into the one
// block that holds them, so that a large picture is never held twice; none if the file is refused.
struct Picture {
    const void* pixels() const { return rows.get(); }
    std::size_t bytes() const { return std::size_t{4} * width * height; }

    int width = 0;
    int height = 0;
    // Every pixel has full alpha.
    bool isOpaque = false;
    // What the library asked for while reading it, the rows not counted; counted for PNG files only.
    std::size_t libraryBytes = 0;
    std::unique_ptr<std::uint8_t[]> rows;
};

// Reads the file as the format of its header and as no other, and only at the size that the header gives.
// A file that holds more than that size needs, or that the library finds damaged, is refused with one line
// on stderr. Safe on any thread.
Picture decodePicture(std::string_view file, const PictureHeader& header);

// Which lanes a picture waits on: the game's own go first, on lanes of their own, so that no page or popup
// from outside delays them.
enum class PictureSource { Own, Outside };

// Decodes pictures on lanes, so that the game thread hands each file over and goes on; each picture reaches
// its listener from `poll`. Dropping the handle drops a decode that has not started.
class PictureDecoder {
public:
    struct Setup {
        int ownLanes = 1;
        // The outside pictures that may wait at once; one more is refused.
        std::size_t outsideBound = 32;
        // Whether `poll` first waits for every decode asked for, as the playtest driver's must.
        bool isAwaited = false;
    };

    // What the lanes have decoded so far, refused files included: for tests that must see the decoding
    // itself rather than what is drawn.
    struct Tally {
        std::size_t decodes = 0;
        std::size_t pictureBytes = 0;
        std::size_t libraryBytes = 0;
    };

    explicit PictureDecoder(const Setup& setup);

    // An inactive handle if the lane is full.
    Handle decode(std::string file, const PictureHeader& header, PictureSource source,
                  std::function<void(Picture)> deliver);
    // Once between frames, on the game thread: the game's own pictures are delivered first.
    void poll();
    Tally tally() const;

private:
    struct Counters {
        std::atomic<std::size_t> decodes = 0;
        std::atomic<std::size_t> pictureBytes = 0;
        std::atomic<std::size_t> libraryBytes = 0;
    };

    Lane& ownLane();

    // Shared with the lanes, which may outlive the decoder at the end.
    std::shared_ptr<Counters> counters_ = std::make_shared<Counters>();
    // Last, so that they end before what they use goes.
    std::vector<std::unique_ptr<Lane>> own_;
    Lane outside_;
};

} // namespace morvane
