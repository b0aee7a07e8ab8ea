#pragma once

#include "platform/desktop/picture_decoder.hpp"
#include "platform/display/canvas.hpp"

#include <span>

namespace morvane {

// A texture of the current OpenGL context. One made from a picture waits for its pixels, which reach it
// between frames, from the decoder's lanes, and then go to the driver a block of rows at a time; until the
// last is in, it is waiting, and is not drawn. It is transparent if the picture proves damaged.
class GlTexture final : public Texture {
public:
    // `pixels` may be null. `totalBytes` counts the texture for as long as it lives.
    GlTexture(int width, int height, PixelFormat format, const void* pixels, std::size_t& totalBytes);
    // Waits for its picture, which is one of the game's own or one from outside.
    GlTexture(PictureHeader header, PictureSource source, std::size_t& totalBytes);
    ~GlTexture() override;

    // Of a texture still waiting for its picture, the picture is dropped.
    void update(int x, int y, int blockWidth, int blockHeight, std::span<const std::uint8_t> pixels) override;
    bool isOpaque() const override { return isOpaque_; }
    bool isWaiting() const override { return isPending(); }
    bool isDamaged() const override { return isDamaged_; }
    unsigned name() const { return name_; }

    // Owns the decoding of its picture, which is dropped with it.
    void awaitPicture(Handle decoding) { decoding_ = std::move(decoding); }
    // From the decoder, once.
    void receive(Picture picture);
    // Its picture is still to be decoded or handed to the driver, wholly or in part.
    bool isPending() const { return decoding_.isActive() || decoded_.rows; }
    // Pending, and its picture is here.
    bool isDecoded() const { return decoded_.rows != nullptr; }
    bool isOwn() const { return isOwn_; }
    // Its storage is made, and the rest of its picture waits to be handed over.
    bool isStarted() const { return decoded_.rows && hasStorage_; }
    // Hands the driver at most `bytes` more of a decoded picture, counting the storage that the first call
    // makes as its size; what it took, which may be more when that storage alone exceeds them.
    std::size_t takeRows(std::size_t bytes);
    // Of its decoded picture, the bytes that are still held in memory: what the driver has taken is not.
    std::size_t heldPictureBytes() const;

private:
    // Gives it storage, with these pixels, which may be null.
    void fill(const void* pixels);

    unsigned name_ = 0;
    bool isOwn_ = true;
    std::size_t& totalBytes_;
    Handle decoding_;
    // Held from its arrival until the last block of rows is handed to the driver.
    Picture decoded_;
    bool hasStorage_ = false;
    int rowsTaken_ = 0;
    bool isOpaque_ = false;
    bool isDamaged_ = false;
};

// Makes the textures that `GlCanvas` draws. It needs a window's context, and outlives its textures. Pictures
// are decoded on lanes, so that no frame waits for one and those loaded together are decoded at once: the
// game's own on lanes of their own, those from outside on one bounded lane behind them. A file is judged by
// its header first, and one that is of neither format or too large for a texture is never decoded.
class GlGraphics final : public Graphics {
public:
    struct Setup {
        // Whether every picture asked for is decoded and handed over before a frame is drawn, so that what is
        // drawn does not hang on the decoders' timing: the playtest driver's way.
        bool awaitsPictures = false;
    };

    GlGraphics();
    explicit GlGraphics(const Setup& setup);

    std::shared_ptr<Texture> decode(std::string_view file) override;
    // Null also when too many outside pictures wait already.
    std::shared_ptr<Texture> decodeOutside(std::string_view file) override;
    std::shared_ptr<Texture> create(int width, int height, PixelFormat format) override;
    std::size_t textureBytes() const override { return textureBytes_; }
    // Takes the pictures that the lanes have decoded, and hands the driver those not yet drawn, so that their
    // pixels wait in memory no longer. It is called once between frames, and each call starts that gap's
    // allowance; loading a picture spends what is left of it. So a large picture or many at once are spread
    // over frames, a block of rows at a time. When the last is in, the free memory goes back. Of the game's
    // own pictures, those that the last frame passed over, since they were not in yet, are handed over whole
    // first: a screen is shown with all its pictures as soon as they are decoded, not some frames after.
    void takeDecodedPictures(std::span<const Texture* const> passedOver = {});
    // Before a frame is drawn. If it awaits pictures, waits for those asked for and hands them over whole.
    void prepareFrame();
    // Some picture is still being decoded or handed over.
    bool isLoading() const { return !decoding_.empty(); }
    PictureDecoder::Tally decoderTally() const { return decoder_.tally(); }

private:
    std::shared_ptr<Texture> load(std::string_view file, PictureSource source);
    bool fitsInTexture(int width, int height) const { return width <= largest_ && height <= largest_; }
    // Spends what is left of the gap's allowance on the decoded pictures, the first loaded first.
    void handOver();

    const bool awaitsPictures_;
    std::size_t textureBytes_ = 0;
    int largest_ = 0;
    // What the driver may still be handed before the next gap. The time before the first counts as one.
    std::size_t allowance_;
    std::vector<std::weak_ptr<GlTexture>> decoding_;
    PictureDecoder decoder_;
};

} // namespace morvane
