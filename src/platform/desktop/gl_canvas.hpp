#pragma once

#include "platform/desktop/gl_programs.hpp"
#include "platform/desktop/letterbox.hpp"

#include <functional>

namespace morvane {

// The renderer: draws frames into the current window, with textures that `GlGraphics` made.
class GlCanvas final : public Canvas {
public:
    explicit GlCanvas(Size content);
    GlCanvas(const GlCanvas&) = delete;
    GlCanvas& operator=(const GlCanvas&) = delete;
    ~GlCanvas() override;

    // One frame: whatever `paint` draws, letterboxed on black.
    void drawFrame(glm::ivec2 windowPixels, const std::function<void(Canvas&)>& paint);
    // Of the last frame.
    std::size_t drawCalls() const { return drawCalls_; }
    // The pictures that the last frame passed over because their pixels were still on their way. They may be
    // gone since.
    const std::vector<const Texture*>& waitingPassedOver() const { return waiting_; }

    void drawQuad(const Texture* texture, const std::array<Vertex, 4>& corners, Blend blend) override;
    void drawTriangles(const Texture* texture, std::span<const Vertex> vertices, Blend blend) override;
    void pushClip(const Rect& clip) override;
    void popClip() override { clips_.pop_back(); }
    void pushMask(const Texture& mask, const Transform& toUv) override;
    void pushFill(const Texture& fill, const Transform& toUv) override;
    void popMask() override { masks_.pop_back(); }
    void flush() override;
    float pixelsPerPoint() const override { return letterbox_.scale; }

private:
    struct Mask {
        Overlay overlay = Overlay::None;
        const Texture* texture = nullptr;
        Transform toUv;
    };

    // Adds the corners, and tells where their indices go; null if none of them can be seen.
    std::vector<std::uint32_t>* add(const Texture* texture, std::span<const Vertex> corners, Blend blend);
    void apply(const DrawState& state);

    Size content_;
    Letterbox letterbox_;
    Transform toClipSpace_;
    std::vector<Rect> clips_;
    std::vector<Mask> masks_;
    Batcher batcher_;
    GlPrograms programs_;
    std::vector<GlVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    std::size_t drawCalls_ = 0;
    std::vector<const Texture*> waiting_;
};

} // namespace morvane
