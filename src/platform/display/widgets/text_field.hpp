#pragma once

#include "platform/display/group.hpp"

namespace morvane {

class Rectangle;
class Text;

// One line of input. A tap gives it the keyboard, which it keeps until Enter, Escape, or a tap on another
// field.
class TextField : public Container {
public:
    // The box is in the parent's coordinates.
    TextField(Group& parent, const Rect& box);

    const std::string& text() const;
    void setText(std::string text);

private:
    void focus();
    void blur();
    void type(std::string_view typed);
    bool press(Key key);

    Text& label_;
    Rectangle& caret_;
    std::vector<Task> whileFocused_;
};

} // namespace morvane
