/*
 * Gathers a frame's drawing in memory and sends it to OpenGL in one go at the end. drawFrame
 * resets the state, lets the painter draw, and flushes. Quads and triangles both go through add,
 * which applies the innermost clip and mask, turns corners into clip space and picks a batch. The
 * batches hold indices into one shared vertex list, so list and batches must be filled and cleared
 * together. All of it needs the OpenGL context to be current.
 */
#include "platform/desktop/gl_canvas.hpp"

#include "platform/desktop/gl_graphics.hpp"

#include <GLES3/gl3.h>

#include <algorithm>

namespace morvane {

namespace {

// In square points. A smaller opaque picture is blended like the rest, and so stays in their batch.
constexpr float WorthNotBlending = 128 * 128;

// NaN counts as 0.
float toUnit(float value) {
    return value > 0 ? std::min(value, 1.0F) : 0;
}

// Colours are multiplied by alpha here, so one blend function serves every kind of Blend: an alpha
// byte of 0 leaves the background whole, and the colour is added to it. Red 1, green 0.5, blue 0
// at alpha 0.5 give 128, 64, 0, with 128 as the alpha byte for Normal and 0 otherwise.
std::array<std::uint8_t, 4> premultiplied(Color color, Blend blend) {
    const float alpha = toUnit(color.a) * 255;
    // NOLINTNEXTLINE(bugprone-incorrect-roundings): the share is never negative, so adding a half rounds
    const auto byte = [&](float share) { return static_cast<std::uint8_t>(toUnit(share) * alpha + 0.5F); };
    return {byte(color.r), byte(color.g), byte(color.b), byte(blend == Blend::Normal ? 1 : 0)};
}

// Needs at least one corner, which is why drawTriangles turns away an empty span first.
Rect boxAround(std::span<const Vertex> corners) {
    Rect box = Rect::at(corners.front().position, {});
    for (const Vertex& corner : corners) {
        const auto [x, y] = corner.position;
        box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
    }
    return box;
}

bool isOpaque(const Texture* texture, std::span<const Vertex> corners) {
    return (!texture || texture->isOpaque()) &&
           std::ranges::all_of(corners, [](const Vertex& corner) { return corner.color.a >= 1; });
}

void bindTexture(GLenum unit, const Texture* texture) {
    if (!texture)
        return;
    glActiveTexture(unit);
    glBindTexture(GL_TEXTURE_2D, static_cast<const GlTexture*>(texture)->name());
}

template <class T>
void upload(GLenum target, GLuint buffer, const std::vector<T>& items) {
    glBindBuffer(target, buffer);
    glBufferData(target, static_cast<GLsizeiptr>(items.size() * sizeof(T)), items.data(), GL_STREAM_DRAW);
}

} // namespace

GlCanvas::GlCanvas(Size content) : content_(content), letterbox_(content, {}) {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    // OpenGL ties attribute pointers to the vertex array and buffer bound at that moment, so both
    // are bound before the layout is described.
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    GlVertex::describe();
}

GlCanvas::~GlCanvas() {
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void GlCanvas::drawFrame(glm::ivec2 windowPixels, const std::function<void(Canvas&)>& paint) {
    letterbox_ = Letterbox(content_, windowPixels);
    // Clip space is 2 wide and 2 high. With 960 by 640 pixels at scale 2, a point is 1/240 wide
    // and 1/160 high, so the point (480, 320) lands on (1, -1), the bottom right corner. The lower
    // bound of 1 prevents a division by zero in a window without area.
    const glm::vec2 perPoint = 2 * letterbox_.scale / glm::vec2(glm::max(letterbox_.size, 1));
    toClipSpace_ = Transform::of({-1, 1}, 0, perPoint.x, -perPoint.y);
    // The bottom entry is the whole content, and apply compares with it to see whether a batch is
    // clipped at all.
    clips_.assign(1, Rect::at({}, content_));
    masks_.assign(1, Mask());
    drawCalls_ = 0;
    waiting_.clear();

    glViewport(letterbox_.origin.x, letterbox_.origin.y, letterbox_.size.x, letterbox_.size.y);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    paint(*this);
    flush();
}

void GlCanvas::drawQuad(const Texture* texture, const std::array<Vertex, 4>& corners, Blend blend) {
    // Taken before add appends the corners. With 8 vertices already waiting, the quad becomes the
    // triangles 8, 9, 10 and 8, 10, 11.
    const auto first = static_cast<std::uint32_t>(vertices_.size());
    if (auto* indices = add(texture, corners, blend))
        indices->insert(indices->end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void GlCanvas::drawTriangles(const Texture* texture, std::span<const Vertex> vertices, Blend blend) {
    auto index = static_cast<std::uint32_t>(vertices_.size());
    auto* indices = vertices.empty() ? nullptr : add(texture, vertices, blend);
    while (indices && index < vertices_.size())
        indices->push_back(index++);
}

void GlCanvas::pushClip(const Rect& clip) {
    // Cut to the enclosing clip, so an inner clip can never widen an outer one.
    clips_.push_back(clips_.back().intersected(clip));
}

void GlCanvas::pushMask(const Texture& mask, const Transform& toUv) {
    // Masks do not combine as clips do: add looks at the top entry alone, so an inner mask or fill
    // replaces the outer one.
    masks_.push_back({Overlay::Mask, &mask, toUv});
}

void GlCanvas::pushFill(const Texture& fill, const Transform& toUv) {
    masks_.push_back({Overlay::Fill, &fill, toUv});
}

// Appends the corners and returns the index list of their batch, or null if nothing is to be
// drawn. On null no vertex was added, so the caller must not add indices either.
std::vector<std::uint32_t>* GlCanvas::add(const Texture* texture, std::span<const Vertex> corners,
                                          Blend blend) {
    const Rect area = clips_.back().intersected(boxAround(corners));
    if (area.width() <= 0 || area.height() <= 0)
        return nullptr;
    const Mask& mask = masks_.back();
    // A picture whose pixels are still on their way draws nothing yet, and neither does what it masks.
    for (const Texture* drawn : {texture, mask.texture}) {
        if (drawn && drawn->isWaiting())
            waiting_.push_back(drawn);
    }
    if ((texture && texture->isWaiting()) || (mask.texture && mask.texture->isWaiting()))
        return nullptr;
    for (const Vertex& corner : corners) {
        vertices_.push_back({toClipSpace_(corner.position), corner.uv, mask.toUv(corner.position),
                             premultiplied(corner.color, blend)});
    }
    // The visible area counts, after clipping: an opaque picture showing 200 by 100 points, 20000,
    // is drawn without blending, while one showing 100 by 100, 10000, is blended.
    const bool isBlended = area.width() * area.height() < WorthNotBlending || blend != Blend::Normal ||
                           mask.texture || !isOpaque(texture, corners);
    return &batcher_.indicesFor({texture, mask.texture, mask.overlay, isBlended, clips_.back()}, area);
}

void GlCanvas::flush() {
    indices_.clear();
    for (const Batcher::Batch& batch : batcher_.batches())
        indices_.insert(indices_.end(), batch.indices.begin(), batch.indices.end());
    // The vertex array remembers which index buffer is bound, so it must be bound before the
    // indices are uploaded.
    glBindVertexArray(vertexArray_);
    upload(GL_ARRAY_BUFFER, vertexBuffer_, vertices_);
    upload(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_, indices_);

    // Counted in bytes: after a first batch of 6 indices, the second starts at 24.
    std::size_t offset = 0;
    for (const Batcher::Batch& batch : batcher_.batches()) {
        apply(batch.state);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indices.size()), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(offset));
        offset += batch.indices.size() * sizeof(std::uint32_t);
        ++drawCalls_;
    }
    batcher_.clear();
    vertices_.clear();
}

void GlCanvas::apply(const DrawState& state) {
    programs_.use(state.texture != nullptr, state.overlay);
    bindTexture(GL_TEXTURE1, state.overlayTexture);
    bindTexture(GL_TEXTURE0, state.texture);
    (state.isBlended ? glEnable : glDisable)(GL_BLEND);

    // The viewport already ends at the letterbox, so a clip equal to the whole content needs no
    // scissor.
    const bool isClipped = state.clip != clips_.front();
    (isClipped ? glEnable : glDisable)(GL_SCISSOR_TEST);
    if (!isClipped)
        return;
    // OpenGL counts rows from the bottom.
    const glm::ivec2 from = glm::round(glm::vec2(state.clip.left, state.clip.top) * letterbox_.scale);
    // Edges are rounded rather than sizes, so two clips that share an edge meet without a gap or
    // an overlap.
    const glm::ivec2 to = glm::round(glm::vec2(state.clip.right, state.clip.bottom) * letterbox_.scale);
    // In a letterbox 640 pixels high at origin 40, a clip from y 20 to 120 at scale 2 covers rows
    // 40 to 240 from the top, so the scissor starts at 40 + 640 - 240 = 440 and is 200 high.
    glScissor(letterbox_.origin.x + from.x, letterbox_.origin.y + letterbox_.size.y - to.y, to.x - from.x,
              to.y - from.y);
}

} // namespace morvane
