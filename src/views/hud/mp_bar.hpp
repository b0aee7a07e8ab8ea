#pragma once

#include "platform/display/group.hpp"

namespace morvane {

class Fighter;
class ProgressBar;
class Text;

// The MP gauge, with what a minute recovers. Its parent is the bottom tab bar's `mpBar`.
class MpBarView : public Group {
public:
    explicit MpBarView(Group& parent);

    // A fighter who can hold no MP has no gauge.
    void showOrUpdate(const Fighter& fighter);
    void hide() { isVisible = false; }

private:
    ProgressBar& bar_;
    Text& value_;
    Text& recovery_;
};

} // namespace morvane
