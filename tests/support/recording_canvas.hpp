#pragma once

#include "platform/display/display.hpp"

namespace morvane::testing {

// One textured quad of a frame, in content points.
struct DrawnQuad {
    Rect box;
    Point topLeft; // where the picture's own top left corner went
    Rect uv;
    Color color;
    Blend blend;
};

// Draws a frame into a list of its textured quads, back to front.
inline std::vector<DrawnQuad> drawQuads(const Display& display) {
    struct Recorder : Canvas {
        void drawQuad(const Texture* texture, const std::array<Vertex, 4>& corners, Blend blend) override {
            if (!texture)
                return;
            const Vertex& first = corners[0];
            Rect box = Rect::at(first.position, {});
            for (const Vertex& corner : corners)
                box = box.joined(Rect::at(corner.position, {}));
            const Rect uv{first.uv.x, first.uv.y, corners[2].uv.x, corners[2].uv.y};
            quads.push_back({box, first.position, uv, first.color, blend});
        }
        void drawTriangles(const Texture*, std::span<const Vertex>, Blend) override {}
        void pushClip(const Rect&) override {}
        void popClip() override {}
        void pushMask(const Texture&, const Transform&) override {}
        void pushFill(const Texture&, const Transform&) override {}
        void popMask() override {}
        void flush() override {}
        float pixelsPerPoint() const override { return 1; }

        std::vector<DrawnQuad> quads;
    } recorder;
    display.draw(recorder);
    return recorder.quads;
}

} // namespace morvane::testing
