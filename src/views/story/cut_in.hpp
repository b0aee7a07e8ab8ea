#pragma once

#include "models/talk_selector.hpp"
#include "views/view.hpp"

namespace morvane {

// Plays the generals' banter, one cell for each line. Its parent's origin must be the content's. Soon
// after it comes, it holds the cells' pictures, so that banter in a fight never waits for the speakers'
// faces to be decoded.
class CutInView : public View {
public:
    CutInView(Group& parent, const Context& context);

    // Banter that comes while the last still has its time is dropped.
    void show(const TalkSelector::Conversation& talkLines);
    void reload() { inner_.remove(); }

private:
    Ref<Group> inner_;
    std::vector<std::shared_ptr<Texture>> pictures_;
};

} // namespace morvane
