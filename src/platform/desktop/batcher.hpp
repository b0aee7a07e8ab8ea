#pragma once

#include "platform/display/canvas.hpp"

#include <vector>

namespace morvane {

// What a second texture does to what is drawn.
enum class Overlay { None, Mask, Fill };

// Everything that triangles must agree in to be drawn in one call. Additive and normal blending are not among
// it: with premultiplied colours, adding is blending with an alpha of 0.
struct DrawState {
    const Texture* texture = nullptr;
    const Texture* overlayTexture = nullptr;
    Overlay overlay = Overlay::None;
    bool isBlended = true;
    Rect clip;

    friend bool operator==(const DrawState&, const DrawState&) = default;
};

// Sorts a frame's triangles into few draw calls. Triangles join an earlier batch of the same state whenever
// nothing drawn since lies under them, so a list of rows, each a plate, an icon and a text, takes three
// calls.
class Batcher {
public:
    struct Batch {
        DrawState state;
        // Boxes that together cover what the batch draws.
        std::vector<Rect> areas;
        std::vector<std::uint32_t> indices;
    };

    // Where to append the indices of triangles that lie within `area`.
    std::vector<std::uint32_t>& indicesFor(const DrawState& state, const Rect& area);
    // In the order of drawing.
    std::span<const Batch> batches() const { return {batches_.data(), count_}; }
    void clear() { count_ = 0; }

private:
    Batch& findBatch(const DrawState& state, const Rect& area);

    // Those beyond `count_` are kept for their memory.
    std::vector<Batch> batches_;
    std::size_t count_ = 0;
};

} // namespace morvane
