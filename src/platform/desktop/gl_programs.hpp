#pragma once

#include "platform/desktop/batcher.hpp"

#include <map>

namespace morvane {

// A corner as the shaders take it: the position in clip space, and the colour premultiplied.
struct GlVertex {
    Point position;
    Point uv;
    Point overlayUv;
    std::array<std::uint8_t, 4> color;

    // Describes the bound array buffer, full of these, to the bound vertex array.
    static void describe();
};

// The shaders, compiled when first needed. Each does only what its state asks for, because a renderer without
// a graphics card pays for every instruction at every pixel. The texture is on unit 0 and the overlay on
// unit 1.
class GlPrograms {
public:
    GlPrograms() = default;
    GlPrograms(const GlPrograms&) = delete;
    GlPrograms& operator=(const GlPrograms&) = delete;
    ~GlPrograms();

    // Throws if the driver rejects the shaders.
    void use(bool isTextured, Overlay overlay);

private:
    std::map<std::pair<bool, Overlay>, unsigned> programs_;
};

} // namespace morvane
