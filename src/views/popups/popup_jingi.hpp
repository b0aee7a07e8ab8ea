#pragma once

#include "views/popups/possession_popup.hpp"

namespace morvane {

class Jingi;

// One sacred treasure, with what it does now and what it would do a level higher.
class JingiPopup : public PossessionPopup {
public:
    static constexpr std::string_view SceneName = "scenes/jingi";

    // With `isAutoDestroy` it is a discovery; otherwise it can be dismantled.
    JingiPopup(Group& parent, const Context& context, Jingi& jingi, bool isAutoDestroy);

private:
    void addFigures(float top, std::string_view heading, float headingSize, int level);
    void addDismantling();

    Jingi& jingi_;
};

} // namespace morvane
