// What the display tree, its tweens and the renderer cost on top of OpenGL itself: two full-screen layers and
// 1,000 tweened sprites, against a bare loop that draws the same quads. The two take turns frame by frame, so
// that both meet the same machine.

#include "benchmarks.hpp"

#include "platform/core/files.hpp"
#include "platform/core/random.hpp"
#include "platform/desktop/gl_canvas.hpp"
#include "platform/desktop/gl_graphics.hpp"
#include "platform/desktop/window.hpp"
#include "platform/display/display.hpp"
#include "platform/display/image.hpp"

#include <GLES3/gl3.h>

namespace morvane {

namespace {

constexpr Size Content{640, 1136};
constexpr int LayerCount = 2;
constexpr int SpriteCount = 1000;
constexpr int SpriteSide = 48;
// Each side is timed this many times, and the figures are medians over those frames.
constexpr int FrameCount = 600;

// Translucent, so that neither side can leave out the blending.
Frame makePicture(Graphics& graphics, int width, int height) {
    const auto texture = graphics.create(width, height, PixelFormat::Rgba);
    // Every byte is 128, alpha included, which makes each pixel about half opaque.
    texture->update(0, 0, width, height, std::vector<std::uint8_t>(texture->bytes(), 128));
    return Frame(texture);
}

// The least that OpenGL needs: one upload of vertices that are already made, and a call for each texture.
class BareLoop {
public:
    // Builds what stays the same for the whole run. The scene must keep to LayerCount +
    // SpriteCount quads, since indices are made for no more than that.
    BareLoop() {
        glGenVertexArrays(1, &vertexArray_);
        glGenBuffers(2, buffers_.data());
        glBindVertexArray(vertexArray_);
        glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
        GlVertex::describe();
        std::vector<GLushort> indices;
        for (int quad = 0; quad < LayerCount + SpriteCount; ++quad) {
            // Corners 0, 1, 2 make one triangle and 0, 2, 3 the other; quad 2, the first sprite,
            // uses vertices 8 to 11.
            for (const int corner : {0, 1, 2, 0, 2, 3})
                indices.push_back(static_cast<GLushort>(4 * quad + corner));
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(std::span(indices).size_bytes()),
                     indices.data(), GL_STATIC_DRAW);
    }

    // Has to run before each draw(), which uploads whatever `vertices_` holds. Clearing the vector
    // keeps its memory, so later frames of the same size allocate nothing.
    void copyQuadsOf(const Group& scene) {
        // Scales by 2 / 640 and -2 / 1136 and then moves by (-1, 1), so the middle of the content,
        // (320, 568), lands on (0, 0).
        const Transform toClipSpace = Transform::of({-1, 1}, 0, 2 / Content.width, -2 / Content.height);
        vertices_.clear();
        for (std::size_t i = 0; i < scene.numChildren(); ++i) {
            const Rect box = scene.child(i).contentBounds();
            // The corners run around the box from its top left, so that the indices' shared edge
            // from corner 0 to corner 2 is a diagonal.
            for (const Point uv : {Point{0, 0}, {1, 0}, {1, 1}, {0, 1}}) {
                const Point corner{box.left + uv.x * box.width(), box.top + uv.y * box.height()};
                vertices_.push_back({toClipSpace(corner), uv, {}, {255, 255, 255, 255}});
            }
        }
    }

    void draw(const Frame& layer, const Frame& sprite) {
        glClear(GL_COLOR_BUFFER_BIT);
        programs_.use(true, Overlay::None);
        glBindVertexArray(vertexArray_);
        glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
        // Gives the buffer new storage in every frame, so the driver need not wait until the card
        // has finished with the last frame's vertices.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(std::span(vertices_).size_bytes()),
                     vertices_.data(), GL_STREAM_DRAW);
        // The layers go first, as they do in the scene, because blended quads give another picture
        // in another order.
        drawQuads(layer, 0, LayerCount);
        drawQuads(sprite, LayerCount, SpriteCount);
    }

private:
    // Draws `count` quads from quad `first` on, with one texture. For the sprites that is 6,000
    // indices, after the 12 that belong to the two layers.
    static void drawQuads(const Frame& picture, std::size_t first, int count) {
        glBindTexture(GL_TEXTURE_2D, static_cast<const GlTexture&>(*picture.texture).name());
        glDrawElements(GL_TRIANGLES, 6 * count, GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(6 * first * sizeof(GLushort)));
    }

    GlPrograms programs_;
    GLuint vertexArray_ = 0;
    std::array<GLuint, 2> buffers_{};
    std::vector<GlVertex> vertices_;
};

// Measures until the card is done, not just until the commands are handed over; without glFinish()
// the rest of the work could fall into the next measurement.
Milliseconds timeOf(const Callback& frame) {
    const Stopwatch stopwatch;
    frame();
    glFinish();
    return stopwatch.elapsed();
}

} // namespace

// Sets up one scene, times both sides on it in turn, and reports to the card. The window comes
// before all that needs its OpenGL context, and outlives it, as locals are destroyed in reverse
// order.
void benchSprites(Scorecard& card) {
    const Window window({.contentSize = {Content.width, Content.height}, .isOffscreen = true});
    GlGraphics graphics;
    GlCanvas canvas(Content);
    GameClock clock;
    Random random;
    Files files({});
    Display display(clock, random, files, graphics, Content);

    const auto anywhere = [&] {
        return Point{static_cast<float>(random.unit()) * Content.width,
                     static_cast<float>(random.unit()) * Content.height};
    };
    const Frame layer = makePicture(graphics, window.pixelSize().x, window.pixelSize().y);
    const Frame sprite = makePicture(graphics, SpriteSide, SpriteSide);
    Group& scene = display.top();
    // Added ahead of the sprites, because BareLoop::draw() gives the first LayerCount quads the
    // layer's texture.
    for (int i = 0; i < LayerCount; ++i)
        scene.add<Image>(layer).anchored(0, 0);
    for (int i = 0; i < SpriteCount; ++i) {
        Image& image = scene.add<Image>(sprite).at(anywhere());
        // Each sprite gets its own duration between 500 and 2000 and its own goal, so the movement
        // is spread over the frames.
        image.tween(random.between(500, 2000)).to(anywhere()).ease(Ease::OutQuad).forever();
    }

    BareLoop bare;
    Samples gameTimes;
    Samples bareTimes;
    for (int frame = 0; frame < FrameCount; ++frame) {
        gameTimes.add(timeOf([&] {
            // Moves game time by one fixed frame, however long the last one took, and within the
            // timed part, so that the tweens' cost is counted.
            clock.advance(FrameTime);
            canvas.drawFrame(window.pixelSize(), [&](Canvas& target) { display.draw(target); });
        }));
        // Copied between the two measurements: late enough to have this frame's positions, and
        // charged to neither side.
        bare.copyQuadsOf(scene);
        bareTimes.add(timeOf([&] { bare.draw(layer, sprite); }));
    }
    card.note("frame, median", gameTimes.median(), "ms");
    card.note("the bare loop's", bareTimes.median(), "ms");
    // Compares the medians, so a few frames held up by the system hardly move it. Medians of 2.2
    // ms and 2.0 ms give 1.1, which is within the goal.
    card.atMost("ratio", gameTimes.median() / bareTimes.median(), 1.15, "");
}

} // namespace morvane
