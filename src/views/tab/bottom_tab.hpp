#pragma once

#include "views/tab/index_tab.hpp"
#include "views/tab/tab_contents.hpp"

namespace morvane {

class Button;
class PagePanel;

// The lower half of the battle and tutorial screens: the attack figures, the encyclopedia and watch-video
// buttons, the row of index tabs, and the panel that slides up with the page of the touched tab. Its parent
// is the battle view. It never listens to the model: the screen calls it.
class BottomTabView : public View {
public:
    BottomTabView(Group& parent, const Context& context);

    void updateFighterAttackText(double value);
    void updateBushoAttackText(double value);
    void updateSumAttackText(double value);

    void createContents(Fighter& fighter);
    // Opens up what the fighter has earned since.
    void updateContents(Fighter& fighter);
    void removeContents();

    // These three need the contents to have been created.
    TabContents& contents() const { return *contents_; }
    IndexTab& index(Tab tab) const;
    // Opens the panel on that page, switches to it, or closes the panel if the page is the open one.
    void showOrHide(Tab tab);

    void createAdButtons(Fighter& fighter);
    void removeAdsButton();
    // Leaves only the lists to the player.
    void createTapFilterForTutorial();

    // For the screen to build the MP gauge in. Its origin is the bar's.
    Group& mpBar;

private:
    Text& addAttackFigure(std::string_view caption, float line);
    Text& addSumFigure();
    Button& addZukanButton();
    void enableZukan(bool isEnabled);
    void closePanel();

    Group& deck_; // all that the open panel covers
    Text& fighterAttack_;
    Text& bushoAttack_;
    Text& sumAttack_;
    Button& zukan_;
    Group& adButtons_;
    PagePanel& panel_;
    Group& indexes_;
    Ref<TabContents> contents_;
};

} // namespace morvane
