#pragma once

#include "models/share.hpp"
#include "views/tab/tab_page.hpp"

namespace morvane {

class Item;
class ShareView;

// The page on which crystals are spent, on the equipment draw and the items, and earned by sharing.
class ShopPage : public TabPage {
public:
    ShopPage(Group& parent, const Context& context, Fighter& fighter);

    void update();
    // Keeps the remaining times of the running items true.
    void startCountDownTimer();
    void stopCountDownTimer() { stopTicking(); }

private:
    void drawEquipmentRow(Group& row);
    void drawItemRow(Group& row, Item& item);
    void drawShareRow(Group& row, Sns sns);
    void addHeading(Group& row, std::string_view icon, std::string title);
    void addItemButton(Group& row, Item& item);

    void offerEquipment();
    void offerItem(Item& item);
    void confirm(std::string question, Callback onYes);
    void rewardShare(Sns sns);

    TabList& list_;
    Text& crystals_;
    ShareView& share_;
    Signal<> countDown_;
};

} // namespace morvane
