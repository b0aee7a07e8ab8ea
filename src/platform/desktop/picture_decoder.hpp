#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace morvane {

// The pixels of a picture file as RGBA rows with premultiplied alpha; none if the file is not a picture.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    // Every pixel has full alpha.
    bool isOpaque = false;
};

struct PictureSize {
    int width = 0;
    int height = 0;
};

// Safe on any thread.
Picture decodePicture(std::string_view file);
// From the header of a PNG file, without decoding it; none for a file that is cut short or of another kind.
std::optional<PictureSize> readPngSize(std::string_view file);

// Decodes pictures on worker threads, so that the thread that asks goes on meanwhile. Its destructor
// finishes the pictures under way and drops the rest, whose futures are then broken.
class PictureDecoder {
public:
    explicit PictureDecoder(int workerCount);
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;
    ~PictureDecoder();

    std::future<Picture> decode(std::string file);

private:
    void work(const std::stop_token& stop);

    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::deque<std::packaged_task<Picture()>> queue_;
    // Last, so that they are stopped before what they use goes.
    std::vector<std::jthread> workers_;
};

} // namespace morvane
