#pragma once

#include <string>

namespace morvane {

// What the system tells the game about its run. Start comes first and Exit last; between them Suspend and
// Resume alternate.
struct LifecycleEvent {
    enum class Type { Start, Suspend, Resume, Exit, OpenUrl };

    Type type;
    // Of OpenUrl only. The URL that started the game is among the launch arguments instead.
    std::string url;
};

} // namespace morvane
