#pragma once

#include "models/tutorial.hpp"
#include "views/view.hpp"

namespace morvane {

// Shows the help topics and plays the ruler's four dialogues, over the whole screen wherever its parent's
// origin lies. A page and a dialogue may be up together: the later lies in front, and each closes only
// itself.
class PopupTutorialView : public View {
public:
    PopupTutorialView(Group& parent, const Context& context, Fighter& fighter);

    // A topic that was seen shows only if forced. One asked for while a page is up is dropped.
    void show(TutorialType type, bool force = false);
    // Takes away whatever is up, without its closing actions.
    void hide() { removeChildren(); }

    // These three are played until the first battlefield story has been seen to its end. From then on
    // `onNext` is never called, and `onDone` at once.
    void showIkusaba();
    void showMorvaneStory(Callback onNext);
    void showFinishStory(Callback onDone);
    // Once.
    void showOchoSelect();

private:
    Group& speak(std::vector<std::string> lines, Callback onClose);

    Fighter& fighter_;
    Ref<Group> page_;
    Ref<Group> warning_;
};

} // namespace morvane
