#pragma once

#include "platform/display/image.hpp"

namespace morvane {

// One animation of a sprite: frames by name, and the time of one pass over them.
struct Sequence {
    std::string name;
    std::vector<std::string> frames;
    Milliseconds time = 0;
    int loopCount = 0; // 0 is endless
};

enum class SpritePhase { Began, Next, Loop, Ended };

// An image that steps through the frames of a sheet. It shows the start of its first sequence until it is
// told otherwise, and stands still until it is played.
class Sprite : public Chained<Sprite, Image> {
public:
    Sprite(Group& parent, const Sheet& sheet, std::vector<Sequence> sequences);

    // Stops, on that sequence's first frame.
    Sprite& setSequence(std::string_view name);
    Sprite& play();
    void pause() { timer_.cancel(); }
    // Positions in the sequence count from 1.
    void showPosition(int position);

    const std::string& sequence() const { return current_->name; }
    int framePosition() const { return position_; }
    bool isPlaying() const { return timer_.isActive(); }
    Task onSprite(std::function<void(SpritePhase)> listener) {
        return keep(phases_.connect(std::move(listener)));
    }

private:
    void step();

    const Sheet& sheet_;
    const std::vector<Sequence> sequences_;
    const Sequence* current_;
    int position_ = 1;
    int passes_ = 0;
    Task timer_;
    Signal<SpritePhase> phases_;
};

} // namespace morvane
