#pragma once

#include <string_view>
#include <vector>

namespace morvane {

class Display;
class Input;
class Node;
class Text;

// From back to front, the texts that are showing and whose middle is neither off the screen nor clipped away.
// A text that something else merely covers is among them.
std::vector<const Text*> visibleTexts(Display& display);
// The topmost of them that reads so; null if none does.
const Text* findVisibleText(Display& display, std::string_view wanted);
// Whether a tap at the text's middle would reach it, or the button that holds it, rather than something
// that covers it.
bool isReachable(const Input& input, const Text& text);
// The topmost visible text that reads so and that a tap would reach; null if none does.
const Text* findReachableText(Display& display, const Input& input, std::string_view wanted);

} // namespace morvane
