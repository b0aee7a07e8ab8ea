// What the display tree, its tweens and the renderer cost on top of OpenGL itself: two full-screen layers and
// 1,000 tweened sprites, against a bare loop that draws the same quads. The two take turns frame by frame, so
// that both meet the same machine. The target for `ratio` is 1.15 at most.

#include "platform/core/files.hpp"
#include "platform/core/random.hpp"
#include "platform/desktop/gl_canvas.hpp"
#include "platform/desktop/gl_graphics.hpp"
#include "platform/desktop/window.hpp"
#include "platform/display/display.hpp"
#include "platform/display/image.hpp"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <chrono>

namespace morvane {

namespace {

constexpr Size Content{640, 1136};
constexpr int LayerCount = 2;
// With the two layers this makes 1,002 quads. Their indices are 16-bit with four vertices to a
// quad, so the total must stay at or below 16,384 quads.
constexpr int SpriteCount = 1000;
constexpr int SpriteSide = 48;

// Translucent, so that neither side can leave out the blending.
Frame makePicture(Graphics& graphics, int width, int height) {
    const auto texture = graphics.create(width, height, PixelFormat::Rgba);
    texture->update(0, 0, width, height, std::vector<std::uint8_t>(texture->bytes(), 128));
    return Frame(texture);
}

// The least that OpenGL needs: one upload of vertices that are already made, and a call for each texture.
class BareLoop {
public:
    // Needs a current OpenGL context, so the window has to exist first. The indices never change
    // and are uploaded here once; the vertices come anew in each draw().
    BareLoop() {
        glGenVertexArrays(1, &vertexArray_);
        glGenBuffers(2, buffers_.data());
        glBindVertexArray(vertexArray_);
        glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
        GlVertex::describe();
        std::vector<GLushort> indices;
        for (int quad = 0; quad < LayerCount + SpriteCount; ++quad) {
            // Two triangles share the diagonal from corner 0 to corner 2. Quad 1 gives 4, 5, 6, 4,
            // 6, 7, and the last quad, 1001, ends at vertex 4007.
            for (const int corner : {0, 1, 2, 0, 2, 3})
                indices.push_back(static_cast<GLushort>(4 * quad + corner));
        }
        // The vertex array remembers this binding, which is why draw() binds the vertex array and
        // does not mention the index buffer again.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::span(indices).size_bytes(), indices.data(),
                     GL_STATIC_DRAW);
    }

    // Takes the direct children in order, four vertices each. draw() counts on the layers being
    // the first children and the sprites following them, as spritesAgainstBareLoop() adds them.
    void copyQuadsOf(const Group& scene) {
        // Content coordinates grow downwards and clip space upwards, hence the negative scale: (0,
        // 0) becomes (-1, 1), and (640, 1136) becomes (1, -1).
        const Transform toClipSpace = Transform::of({-1, 1}, 0, 2 / Content.width, -2 / Content.height);
        vertices_.clear();
        for (std::size_t i = 0; i < scene.numChildren(); ++i) {
            const Rect box = scene.child(i).contentBounds();
            // Top left, top right, bottom right, bottom left: the order that the index pattern 0,
            // 1, 2, 0, 2, 3 expects.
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
        glBufferData(GL_ARRAY_BUFFER, std::span(vertices_).size_bytes(), vertices_.data(), GL_STREAM_DRAW);
        drawQuads(layer, 0, LayerCount);
        drawQuads(sprite, LayerCount, SpriteCount);
    }

private:
    // `first` counts quads, while OpenGL wants a byte offset into the index buffer: the sprites
    // start at quad 2, so at 6 * 2 * 2 = 24 bytes. The cast holds only for textures that
    // GlGraphics made.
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

Milliseconds timeOf(const Callback& frame) {
    const auto start = std::chrono::steady_clock::now();
    frame();
    // OpenGL may return before the drawing is done. Waiting here puts the graphics card's work
    // into the time, and keeps one side's work from running on into the other's.
    glFinish();
    return std::chrono::duration<Milliseconds, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Sorts a copy of its own, so the caller's order stays. `times` must not be empty; of 600 values
// it gives the 301st smallest.
Milliseconds medianOf(std::vector<Milliseconds> times) {
    std::ranges::sort(times);
    return times[times.size() / 2];
}

void spritesAgainstBareLoop(benchmark::State& state) {
    // Declared first and so destroyed last: what is declared below it uses its OpenGL context.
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
    for (int i = 0; i < LayerCount; ++i)
        scene.add<Image>(layer).anchored(0, 0);
    for (int i = 0; i < SpriteCount; ++i) {
        Image& image = scene.add<Image>(sprite).at(anywhere());
        // The differing durations keep the sprites from turning back in step, and `forever` keeps
        // all of them moving through the whole run.
        image.tween(random.between(500, 2000)).to(anywhere()).ease(Ease::OutQuad).forever();
    }

    BareLoop bare;
    std::vector<Milliseconds> gameTimes;
    std::vector<Milliseconds> bareTimes;
    for ([[maybe_unused]] auto iteration : state) {
        gameTimes.push_back(timeOf([&] {
            // A fixed step, so a slow machine plays the same motion as a fast one. It stands
            // inside the timed callback so that the work done on the clock's advance counts as the
            // game's.
            clock.advance(FrameTime);
            canvas.drawFrame(window.pixelSize(), [&](Canvas& target) { display.draw(target); });
        }));
        // The library takes seconds, and this is the only time it reports for the benchmark; the
        // bare loop shows up in the counters alone.
        state.SetIterationTime(gameTimes.back() / 1000);
        // Runs after the game's frame, to copy the positions it has just reached, and outside
        // timeOf(), so that the bare loop isn't charged for it.
        bare.copyQuadsOf(scene);
        bareTimes.push_back(timeOf([&] { bare.draw(layer, sprite); }));
    }
    state.counters["game_ms"] = medianOf(gameTimes);
    state.counters["bare_ms"] = medianOf(bareTimes);
    state.counters["ratio"] = medianOf(gameTimes) / medianOf(bareTimes);
    state.counters["draw_calls"] = static_cast<double>(canvas.drawCalls());
}

BENCHMARK(spritesAgainstBareLoop)->UseManualTime()->Iterations(600)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace morvane
