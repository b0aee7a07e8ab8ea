#pragma once

#include "views/view.hpp"

namespace morvane {

class Text;

// The selector of how many levels one press buys: a button that shows the setting, and opens the list of
// values above itself.
class LevelMagnificationView : public View {
public:
    LevelMagnificationView(Group& parent, const Context& context, Callback onChosen);

    void close() { list_.remove(); }

private:
    void open();
    void addValue(Group& list, int value, float place);
    void showSetting();

    Callback onChosen_;
    Group& button_;
    Text& caption_;
    Text& value_;
    Ref<Group> list_;
};

} // namespace morvane
