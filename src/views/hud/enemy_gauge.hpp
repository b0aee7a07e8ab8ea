#pragma once

#include "views/ui/label.hpp"
#include "views/view.hpp"

namespace morvane {

class ProgressBar;
struct BarDescriptor;

// The wide bar under the stage counter, with its caption and what is left over the whole. The boss's HP and
// the remaining enemies take turns in that place.
class EnemyGauge : public View {
public:
    void hide() { isVisible = false; }

protected:
    EnemyGauge(Group& parent, const Context& context, const BarDescriptor& bar, std::string_view caption,
               Fill captionFill);

    void setValue(double left, double whole);

private:
    ProgressBar& bar_;
    Text& value_;
};

} // namespace morvane
