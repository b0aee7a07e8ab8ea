#pragma once

#include "platform/display/picture_header.hpp"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

struct SDL_Surface;

namespace morvane {

// The pixels of a picture file as RGBA rows with premultiplied alpha, in the surface that the file was
// decoded into, so that a large picture is never held twice; none if the file is not a picture.
struct Picture {
    struct Release {
        void operator()(SDL_Surface* surface) const;
    };

    const void* pixels() const;

    int width = 0;
    int height = 0;
    // Every pixel has full alpha.
    bool isOpaque = false;
    std::unique_ptr<SDL_Surface, Release> surface;
};

// Reads the file as that format and as no other, whatever it holds. Safe on any thread.
Picture decodePicture(std::string_view file, PictureFormat format);

// Decodes pictures on worker threads, so that the thread that asks goes on meanwhile. Its destructor
// finishes the pictures under way and drops the rest, whose futures are then broken.
class PictureDecoder {
public:
    explicit PictureDecoder(int workerCount);
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;
    ~PictureDecoder();

    std::future<Picture> decode(std::string file, PictureFormat format);

private:
    void work(const std::stop_token& stop);

    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::deque<std::packaged_task<Picture()>> queue_;
    // Last, so that they are stopped before what they use goes.
    std::vector<std::jthread> workers_;
};

} // namespace morvane
