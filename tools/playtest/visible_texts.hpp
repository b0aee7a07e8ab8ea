#pragma once

#include <string_view>
#include <vector>

namespace morvane {

class Display;
class Text;

// From back to front, the texts that are showing and whose middle is neither off the screen nor clipped away.
// A text that something else merely covers is among them.
std::vector<const Text*> visibleTexts(Display& display);
// The topmost of them that reads so; null if none does.
const Text* findVisibleText(Display& display, std::string_view wanted);

} // namespace morvane
