#pragma once

#include "models/ocho.hpp"
#include "views/tab/tab_page.hpp"

namespace morvane {

class Busho;
class LevelMagnificationView;
struct Offer;

// The page on which lights are spent: the hero, pinned at the top, and every general who has come within
// reach.
class CharactersPage : public TabPage {
public:
    CharactersPage(Group& parent, const Context& context, Fighter& fighter);

    void update();
    void startUpdating();
    void stopUpdating() { stopTicking(); }
    void closeLevelMagnification();
    // As the rows' buttons show them, for copies of those buttons.
    std::string findFighterPrice() const;
    std::string findPrice(const Busho& busho) const;

    TabList& list;
    // Cleared by the screen while a cinematic has yet to reveal who was unlocked.
    bool canReload = true;

private:
    void addBushosInReach();
    void drawFighterRow(Group& row);
    void drawBushoRow(Group& row, Busho& busho);
    void addBushoButton(Group& row, Busho& busho);
    void addFigures(Group& row, const std::string& name, int level, std::optional<Ocho> ocho, double attack);
    void addBuyButton(Group& row, Offer offer, double price, Callback buy);
    Offer offerLevels(int times, double gain) const;
    double calcAttack(const Busho& busho, int level) const;

    LevelMagnificationView& levelMagnification_;
    // The most that the fighter has been seen to hold.
    double maxLights_ = 0;
};

} // namespace morvane
