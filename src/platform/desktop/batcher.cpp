/*
 * Chooses the batch for a quad by walking back from the newest, then adds the quad's box to that
 * batch for later searches to test. The walk ends at a batch of another state that the quad
 * overlaps, since joining anything older would draw the quad beneath it.
 */
#include "platform/desktop/batcher.hpp"

#include <algorithm>

namespace morvane {

namespace {

// Both bound the work of placing one quad.
constexpr std::size_t LookBack = 48;
constexpr std::size_t MostAreas = 32;

// Neighbours, such as the letters of a text, share a box.
void cover(std::vector<Rect>& areas, const Rect& area) {
    // A full list stretches its last box, which may then cover empty space: that can cost an extra
    // batch, but not the order.
    if (!areas.empty() && (areas.size() == MostAreas || areas.back().overlaps(area)))
        areas.back() = areas.back().joined(area);
    else
        areas.push_back(area);
}

} // namespace

std::vector<std::uint32_t>& Batcher::indicesFor(const DrawState& state, const Rect& area) {
    Batch& batch = findBatch(state, area);
    cover(batch.areas, area);
    return batch.indices;
}

Batcher::Batch& Batcher::findBatch(const DrawState& state, const Rect& area) {
    for (std::size_t back = 1; back <= std::min(count_, LookBack); ++back) {
        Batch& batch = batches_[count_ - back];
        // Tested before any overlap, as indices appended to a batch draw after those it holds.
        if (batch.state == state)
            return batch;
        if (std::ranges::any_of(batch.areas, [&](const Rect& drawn) { return drawn.overlaps(area); }))
            break;
    }
    // Growth may move the batches, so references from earlier calls do not outlast it.
    if (count_ == batches_.size())
        batches_.emplace_back();
    Batch& batch = batches_[count_++];
    batch.state = state;
    batch.areas.clear();
    batch.indices.clear();
    return batch;
}

} // namespace morvane
