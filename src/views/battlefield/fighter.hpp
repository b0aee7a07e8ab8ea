#pragma once

#include "models/event_types.hpp"
#include "views/view.hpp"

#include <map>

namespace morvane {

class EmitterSet;
class SkeletonObject;

// The hero in his equipment, with his slashes and the effects of his techniques and items. He is hidden until
// he is started.
class FighterView : public View {
public:
    FighterView(Group& parent, const Context& context);

    void start();
    void stop();

    void slash(Motion motion, double damage, double enemyMaxHp);
    // The command is the generals' to show, and does nothing here.
    void useKillerTech(KillerTechId id);
    void stopKillerTechEffect(KillerTechId id);
    // Both call back at the moment of effect. Only the kill pot and the full-MP item have an animation; for
    // any other `onDone` is never called.
    void showItemAnimation(ItemId id, Callback onDone);
    void showMpRecoverEffect(Callback onDone);
    void changeEquipment(const Equipment& equipment);

private:
    void addSlashImages();
    bool canSlash() const;
    void playAnimation(const std::string& name, bool isLooping = false);
    void useFinisher();
    Script useKillPot(Callback onDone);
    void wear(const Equipment& equipment);

    Group& slashes_;
    SkeletonObject& hero_;
    Ref<SkeletonObject> fairy_;
    Ref<EmitterSet> aura_;
    std::map<KillerTechId, EmitterSet*> killerTechEffects_;
};

} // namespace morvane
