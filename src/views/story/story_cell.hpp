#pragma once

#include "models/ikusaba.hpp"
#include "views/view.hpp"

namespace morvane {

// One line of a story, in a speech frame under its speaker's face and name. It starts dimmed.
class StoryCellView : public View {
public:
    StoryCellView(Group& parent, const Context& context, const std::string& speaker,
                  const Ikusaba::Message& line);

    void toBlack();
    // Lights the cell, and speaks the line if it has a voice.
    void toWhite();

private:
    std::optional<std::string> voice_;
};

} // namespace morvane
