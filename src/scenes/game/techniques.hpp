#pragma once

#include "scenes/game/game_handlers.hpp"
#include "views/hud/killer_tech_terop.hpp"

namespace morvane {

// MP and the killer techniques: their buttons, their captions and their effects on the field.
class TechniqueHandlers : public GameHandlers {
public:
    TechniqueHandlers(Group& parent, const Context& context, GameViews& views);

    // A technique keeps its phase in the save, so the screen may open in the middle of its effect.
    void showRunningEffects();

private:
    void follow(KillerTech& killerTech);
    void onPhaseChanged(const KillerTech& killerTech);
    void showCaption(const KillerTech& killerTech, KillerTechTeropView::Occasion occasion);
    void startEffect(KillerTechId id);
    void stopEffect(KillerTechId id);
};

} // namespace morvane
