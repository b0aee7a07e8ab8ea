#pragma once

#include "platform/display/group.hpp"

namespace morvane {

class Text;

// The counter of crystals, where every flight of them ends.
class CrystalsView : public Group {
public:
    explicit CrystalsView(Group& parent);

    void update(double crystals);

private:
    Text& amount_;
};

} // namespace morvane
