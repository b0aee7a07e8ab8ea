#pragma once

#include "platform/display/group.hpp"
#include "views/ui/throttle.hpp"

namespace morvane {

class Image;
class Text;

// The counter of lights, where every flight of them ends.
class OwnedLightsView : public Group {
public:
    explicit OwnedLightsView(Group& parent);

    // A gain makes the picture pulse, and rises from the amount.
    void update(double lights, double diff = 0);

private:
    void showGain(double diff);

    Image& picture_;
    Text& amount_;
    Throttle throttle_;
    Task movingLights_;
};

} // namespace morvane
