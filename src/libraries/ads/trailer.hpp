#pragma once

#include "platform/display/group.hpp"

namespace morvane {

// The video that the stand-in networks play: a few seconds of the game's own art over the whole screen, with
// a countdown and a way out. It tells once how it ended, and whoever made it then removes it.
class Trailer : public Group {
public:
    using Listener = std::function<void(bool isWatched)>;

    Trailer(Group& parent, bool hasReward, Listener onEnd);

private:
    void addTitle();
    void addCountdown(bool hasReward);
    Script play();
    void addScene(Group& scene, std::size_t dynasty);

    Listener onEnd_;
    Ref<Group> stage_;
};

} // namespace morvane
