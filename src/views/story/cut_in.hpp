#pragma once

#include "models/talk_selector.hpp"
#include "views/view.hpp"

namespace morvane {

// Plays the generals' banter, one cell for each line. Its parent's origin must be the content's.
class CutInView : public View {
public:
    CutInView(Group& parent, const Context& context) : View(parent, context) {}

    // Banter that comes while the last still has its time is dropped.
    void show(const TalkSelector::Conversation& talkLines);
    void reload() { inner_.remove(); }

private:
    Ref<Group> inner_;
};

} // namespace morvane
