#pragma once

#include "views/view.hpp"

namespace morvane {

class Button;
class Text;

// A watch-video button, placed by its top left corner. While the pause after the last video of its kind
// lasts, it shows the time left in place of its label.
class AdButtonView : public View {
public:
    enum class Kind { Light, MpRecover };

    AdButtonView(Group& parent, const Context& context, Fighter& fighter, Kind kind);

private:
    bool canWatch() const;
    void press();
    void countDown();

    Fighter& fighter_;
    Kind kind_;
    Button& button_;
    Text& timeLeft_;
};

} // namespace morvane
