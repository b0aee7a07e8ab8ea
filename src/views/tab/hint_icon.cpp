/*
 * Shows the help icon and, as soon as a touch begins on it, adds the help page for its topic to
 * the display's top layer.
 */
#include "views/tab/hint_icon.hpp"

#include "libraries/display/touch.hpp"
#include "views/popups/help_page.hpp"

namespace morvane {

HintIconView::HintIconView(Group& parent, const Context& context, Fighter& fighter, TutorialType type)
    : View(parent, context) {
    newImage(*this, "tutorial/icon.png");
    swallowInput();
    addBeganListener(*this,
                     [this, &fighter, type] { display().top().add<HelpPage>(this->context, fighter, type); });
}

} // namespace morvane
