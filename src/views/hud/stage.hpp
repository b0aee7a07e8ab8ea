#pragma once

#include "platform/display/group.hpp"

namespace morvane {

class Text;

// The number of the current stage between those of its neighbours.
class StageView : public Group {
public:
    explicit StageView(Group& parent);

    void update(int stageId);

private:
    Text& previous_;
    Text& current_;
    Text& next_;
};

} // namespace morvane
