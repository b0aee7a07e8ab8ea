#pragma once

#include "views/view.hpp"

#include <vector>

namespace morvane {

// The guide of the first run. It starts the prologue, speaks the ruler's lines, and dims the screen around a
// copy of the one control that the player is to use next. Its parent's origin must be the content's.
class TutorialView : public View {
public:
    TutorialView(Group& parent, const Context& context) : View(parent, context) {}

    // The guide removes itself when the prologue is over.
    void showPrologue(Callback onClose);

    // Speeches, in the order they come. Each ends when the player has tapped its last line away.
    Script showTap();
    Script showOpenBusho();
    Script showBushoDescription();
    Script showOpenAllBusho();
    Script showLevelUp();
    Script showTapAgain();
    Script showGetKillerTech();
    Script showUseKillerTech();
    Script showOcho();

    // Controls. Each ends when the player has pressed the copy; the real one has not been touched.
    // The copy of a row's button asks the price that the real one shows.
    Script showFilterAndBtn(const std::string& label, std::string price, int row);
    Script showKillerTechTab();
    Script showKillerTechButton(std::string frame, Point place);

private:
    void addSkipButton(Channel music);
    Script speak(std::vector<std::string> lines);
    // `addControl` builds the copy in the layer, at its origin, and has it call `onPress`.
    Script pointAt(Point place, float arrowLift,
                   std::function<void(Group& layer, Callback onPress)> addControl);
    void onRemove() override { signal_.remove(); }

    Ref<Group> signal_; // lies above the whole display, with the filter and the copy in it
};

} // namespace morvane
