#pragma once

#include "views/view.hpp"

#include <memory>

namespace morvane {

class Bonus;

// The icon that holds the offline earnings until the player takes them.
class OfflineBonusView : public View {
public:
    OfflineBonusView(Group& parent, const Context& context);

    // Earnings that still wait are added to these.
    void offer(std::shared_ptr<Bonus> bonus);
    // Whatever waits is given up.
    void withdraw();

private:
    void take();

    std::shared_ptr<Bonus> bonus_;
};

} // namespace morvane
