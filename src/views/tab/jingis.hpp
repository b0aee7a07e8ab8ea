#pragma once

#include "views/tab/tab_page.hpp"

namespace morvane {

class Jingi;

// The page on which jewels are spent: summoning sacred treasures, and raising those that are owned.
class JingisPage : public TabPage {
public:
    JingisPage(Group& parent, const Context& context, Fighter& fighter);

    void addJingi(Jingi& jingi);
    void deleteJingi(const Jingi& jingi);
    void update();
    // For as long as no treasure is owned.
    void showTutorial();

private:
    Text& addPowerBar();
    void insertRow(Jingi& jingi);
    void drawSummonRow(Group& row);
    void drawJingiRow(Group& row, Jingi& jingi);
    void addLevelUpButton(Group& row, Jingi& jingi);

    TabList& list_;
    Text& jewels_;
    Text& power_;
    // Below the summon row, while it is the only one.
    Text& emptyNote_;
};

} // namespace morvane
