#pragma once

#include "platform/desktop/picture_decoder.hpp"
#include "platform/display/canvas.hpp"

namespace morvane {

// A texture of the current OpenGL context. One made from a picture that is still being decoded takes its
// pixels a block of rows at a time between frames, and the rest the first time that it is drawn or asked
// about. It is transparent if the picture proves damaged.
class GlTexture final : public Texture {
public:
    // `pixels` may be null. `totalBytes` counts the texture for as long as it lives.
    GlTexture(int width, int height, PixelFormat format, const void* pixels, std::size_t& totalBytes);
    GlTexture(PictureHeader header, std::future<Picture> picture, std::size_t& totalBytes);
    ~GlTexture() override;

    void update(int x, int y, int blockWidth, int blockHeight, std::span<const std::uint8_t> pixels) override;
    bool isOpaque() const override;
    bool isWaiting() const override { return isPending(); }
    // Its pixels are in place by the time this returns.
    unsigned name() const;
    // Its picture is still to be handed to the driver, wholly or in part.
    bool isPending() const { return picture_.valid() || decoded_.surface; }
    // Pending, and decoded: taking its picture will not wait.
    bool isDecoded() const;
    // Waits for its picture, if it has not had it yet.
    void takePicture() const;
    // Its storage is made, and the rest of its picture waits to be handed over.
    bool isStarted() const { return decoded_.surface != nullptr; }
    // Hands the driver at most `bytes` more of a decoded picture, counting the storage that the first call
    // makes as its size; what it took, which may be more when that storage alone exceeds them.
    std::size_t takeRows(std::size_t bytes) const;

private:
    // Gives it storage, with these pixels, which may be null.
    void fill(const void* pixels) const;
    // Takes the decoded picture from its future; false if it proved damaged, which leaves it transparent.
    bool receive() const;

    unsigned name_ = 0;
    std::size_t& totalBytes_;
    mutable std::future<Picture> picture_;
    // Held from the first block of rows handed to the driver until the last.
    mutable Picture decoded_;
    mutable int rowsTaken_ = 0;
    mutable bool isOpaque_ = false;
};

// Makes the textures that `GlCanvas` draws. It needs a window's context, and outlives its textures. Pictures
// are decoded on worker threads, so that no frame waits for one and those loaded together are decoded at
// once. A file is judged by its header first, and one that is of neither format or too large for a texture is
// never decoded.
class GlGraphics final : public Graphics {
public:
    GlGraphics();

    std::shared_ptr<Texture> decode(std::string_view file) override;
    std::shared_ptr<Texture> create(int width, int height, PixelFormat format) override;
    std::size_t textureBytes() const override { return textureBytes_; }
    // Hands the driver the pictures whose decoding has finished before anything drew them, so that their
    // pixels wait in memory no longer and the frame that first shows them need not copy them. It is called
    // once between frames, and each call starts that gap's allowance; loading a picture spends what is left
    // of it. So a large picture or many at once are spread over frames, a block of rows at a time. When the
    // last is in, the free memory goes back.
    void takeDecodedPictures();
    // Some picture is still being decoded or handed over.
    bool isLoading() const { return !decoding_.empty(); }

private:
    bool fitsInTexture(int width, int height) const { return width <= largest_ && height <= largest_; }
    // Spends what is left of the gap's allowance on the decoded pictures, the first loaded first.
    void handOver();

    std::size_t textureBytes_ = 0;
    int largest_ = 0;
    // What the driver may still be handed before the next gap. The time before the first counts as one.
    std::size_t allowance_;
    std::vector<std::weak_ptr<GlTexture>> decoding_;
    PictureDecoder decoder_;
};

} // namespace morvane
