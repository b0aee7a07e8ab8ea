#pragma once

#include "models/event_types.hpp"
#include "platform/display/scene_manager.hpp"

namespace morvane {

class BattleView;
struct FighterGetLoginBonus;

// Every screen and overlay that can be opened, with what it takes. Views ask here, and so need not know the
// scenes that lie above them. An overlay is closed through the scene manager.
class Navigator {
public:
    virtual ~Navigator() = default;

    virtual void gotoGame(std::optional<int> tenseiCount = {}, std::optional<double> jewels = {}) = 0;
    virtual void gotoSelectOcho(std::optional<double> jewels = {}) = 0;
    virtual void gotoTutorial() = 0;

    virtual void showLogin(const FighterGetLoginBonus& event) = 0;
    virtual void showBonus(std::shared_ptr<Bonus> bonus, Modality modality) = 0;
    virtual void showHouju(std::shared_ptr<Bonus> bonus) = 0;
    // With `isAutoDestroy` it shows a find, and whoever opened it closes it.
    virtual Ref<Scene> showJingi(Jingi& jingi, bool isAutoDestroy) = 0;
    virtual Ref<Scene> showFoundEquipment(const Equipment& equipment) = 0;
    virtual void showOwnedEquipment(const Equipment& equipment, Callback onSold) = 0;
    virtual void showBusho(Busho& busho, double maxLights) = 0;
    // Straight on that general's page, if one is given.
    virtual void showZukan(Busho* busho = nullptr) = 0;
    virtual void showAchievements() = 0;
    virtual void showSetting() = 0;
    virtual void showFighter() = 0;
    virtual void showTensei() = 0;
    virtual void showCheat() = 0;

    // The battle screen's, else the tutorial's, for its music; null before either is built.
    virtual BattleView* battleView() const = 0;
};

} // namespace morvane
