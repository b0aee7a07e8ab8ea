#pragma once

#include "views/view.hpp"

namespace morvane {

struct Bolt {
    const char* picture; // in the images folder
    Point point;
    Color flash;
    float widthScale = 1;
    float alpha = 1;
};

// One stroke of lightning with its thunder. It calls back when the flash is full, and is then gone.
class Lightning : public View {
public:
    Lightning(Group& parent, const Context& context, const Bolt& bolt, Callback onStrike = {});
};

} // namespace morvane
