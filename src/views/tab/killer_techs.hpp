#pragma once

#include "views/tab/tab_page.hpp"

namespace morvane {

class KillerTech;
struct Offer;

// The page on which the five techniques are learnt and strengthened. Its last row leads to the rebirth.
class KillerTechsPage : public TabPage {
public:
    KillerTechsPage(Group& parent, const Context& context, Fighter& fighter);

    void update() { list.redraw(); }
    void startUpdating();
    void stopUpdating() { stopTicking(); }
    // As the technique's row shows it, for a copy of its button.
    std::string findPrice(const KillerTech& killerTech) const;

    TabList& list;

private:
    void drawKillerTechRow(Group& row, KillerTech& killerTech);
    void drawTenseiRow(Group& row);
    std::string describeLevel(const KillerTech& killerTech) const;
    std::string describeEffect(const KillerTech& killerTech) const;
    Offer offerLevel(const KillerTech& killerTech) const;
};

} // namespace morvane
