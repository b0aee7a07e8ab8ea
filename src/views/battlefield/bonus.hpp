#pragma once

#include "views/view.hpp"

namespace morvane {

class Bonus;

// The pigeons and phoenixes that carry bonuses to and fro above the field. A touch drops a carrier's box, and
// the fighter opens the bonus where it lands. One box falls at a time.
class BonusView : public View {
public:
    BonusView(Group& parent, const Context& context) : View(parent, context) {}

    void showNewBonus(std::shared_ptr<Bonus> bonus);
    void disappearBonus(const Bonus& bonus);
    void clear();

private:
    class Carrier;

    Carrier& carrier(std::size_t index) const;

    Task fall_;
};

} // namespace morvane
