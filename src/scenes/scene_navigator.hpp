#pragma once

#include "views/context.hpp"
#include "views/navigator.hpp"

namespace morvane {

// Knows which scene lies behind each request of a view, and opens it.
class SceneNavigator final : public Navigator {
public:
    // The context that the scenes are given includes the navigator itself, so it is made here.
    explicit SceneNavigator(const std::function<Context(Navigator&)>& makeContext)
        : context_(makeContext(*this)) {}

    const Context& context() const { return context_; }

    void gotoGame(std::optional<int> tenseiCount, std::optional<double> jewels) override;
    void gotoSelectOcho(std::optional<double> jewels) override;
    void gotoTutorial() override;
    void showPrologue(Group& top);

    void showLogin(const FighterGetLoginBonus& event) override;
    void showBonus(std::shared_ptr<Bonus> bonus, Modality modality) override;
    void showHouju(std::shared_ptr<Bonus> bonus) override;
    Ref<Scene> showJingi(Jingi& jingi, bool isAutoDestroy) override;
    Ref<Scene> showFoundEquipment(const Equipment& equipment) override;
    void showOwnedEquipment(const Equipment& equipment, Callback onSold) override;
    void showBusho(Busho& busho, double maxLights) override;
    void showZukan(Busho* busho) override;
    void showAchievements() override;
    void showSetting() override;
    void showFighter() override;
    void showTensei() override;
    void showCheat() override;

    BattleView* battleView() const override;

private:
    template <class PopupView, class... Arguments>
    Ref<Scene> showPopup(Modality modality, Arguments&&... arguments);

    const Context context_;
};

} // namespace morvane
