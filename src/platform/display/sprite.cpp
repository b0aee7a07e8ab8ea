/*
 * Steps an image through the frames of its current sequence on a repeating timer, telling
 * listeners of each change after it is made.
 */
#include "platform/display/sprite.hpp"

namespace morvane {

Sprite::Sprite(Group& parent, const Sheet& sheet, std::vector<Sequence> sequences)
    : Chained(parent, Frame()), sheet_(sheet), sequences_(std::move(sequences)), current_(&sequences_.at(0)) {
    showPosition(1);
}

Sprite& Sprite::setSequence(std::string_view name) {
    // An unknown name keeps the current sequence, yet still stops and rewinds it.
    if (const auto found = std::ranges::find(sequences_, name, &Sequence::name); found != sequences_.end())
        current_ = &*found;
    pause();
    passes_ = 0;
    showPosition(1);
    return *this;
}

Sprite& Sprite::play() {
    if (isPlaying())
        return *this;
    // 400 ms over 8 frames gives 50 ms each. Steps never go below `FrameTime`, so a dense sequence
    // outlasts its stated time.
    const Milliseconds perFrame = current_->time / static_cast<double>(current_->frames.size());
    timer_ = every(std::max(perFrame, FrameTime), [this] { step(); });
    phases_.emit(SpritePhase::Began);
    return *this;
}

void Sprite::showPosition(int position) {
    position_ = position;
    setFrame(sheet_.frame(current_->frames.at(static_cast<std::size_t>(position - 1))));
}

// With a `loopCount` of 2, the first pass ends in Loop (1 < 2) and the second in Ended.
void Sprite::step() {
    if (position_ < std::ssize(current_->frames)) {
        showPosition(position_ + 1);
        phases_.emit(SpritePhase::Next);
    } else if (current_->loopCount == 0 || ++passes_ < current_->loopCount) {
        showPosition(1);
        phases_.emit(SpritePhase::Loop);
    } else {
        pause();
        phases_.emit(SpritePhase::Ended);
    }
}

} // namespace morvane
