/*
 * Shows one line of editable text, with the label as the only store of its content. focus()
 * subscribes to typed text and keys and starts the caret's blinking; blur() cancels all three.
 * Typing and Backspace both build a new string and pass it through setText, which also puts label
 * and caret in place.
 */
#include "platform/display/widgets/text_field.hpp"

#include "platform/display/display.hpp"
#include "platform/display/shape.hpp"
#include "platform/display/text.hpp"

namespace morvane {

namespace {

constexpr float Padding = 8;
constexpr float LineShare = 0.55F; // of the field's height
constexpr Milliseconds BlinkTime = 500;
constexpr Color Ink = Color::gray(0.1F);

// Drops a whole UTF-8 character: for the bytes C3 A9 the loop takes A9, a continuation byte, and
// the last step takes C3. Empty text stays empty.
std::string withoutLastCharacter(std::string text) {
    const auto isContinuation = [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0U) == 0x80U; };
    while (!text.empty() && isContinuation(text.back()))
        text.pop_back();
    if (!text.empty())
        text.pop_back();
    return text;
}

} // namespace

TextField::TextField(Group& parent, const Rect& box)
    : Container(parent, box.width(), box.height()),
      label_(add<Text>("", TextStyle{.fontSize = box.height() * LineShare, .color = Ink}).anchored(0, 0.5F)),
      caret_(add<Rectangle>(2, box.height() * LineShare, Ink).hidden()) {
    at(box.center());
    add<Rectangle>(box.width(), box.height()).rounded(6).stroked(Color::gray(0.35F), 2).toBack();
    // Gives the empty label and the caret their starting positions.
    setText("");
    swallowInput();
    onTap([this] { focus(); });
}

const std::string& TextField::text() const {
    return label_.text();
}

void TextField::setText(std::string text) {
    // Set first, as the lines below measure the new width. In bounds from -100 to 100, a width of
    // 250 puts the label at -158, its end at 92 and the caret at 93.
    label_.setText(std::move(text));
    // A text too long for the field runs out at the left, so that its end stays in sight.
    label_.x = std::min(bounds().left + Padding, bounds().right - Padding - label_.width());
    caret_.x = label_.x + label_.width() + 1;
}

void TextField::focus() {
    // This field is visited too, so a second tap cancels its old tasks before new ones replace
    // them.
    display().visit([](Node& node) {
        if (auto* field = dynamic_cast<TextField*>(&node))
            field->blur();
    });
    caret_.isVisible = true;
    Input& input = display().input();
    whileFocused_ = {keep(input.onText([this](std::string_view typed) { type(typed); })),
                     keep(input.onKey([this](Key key) { return press(key); })),
                     every(BlinkTime, [this] { caret_.isVisible = !caret_.isVisible; })};
}

void TextField::blur() {
    std::ranges::for_each(whileFocused_, &Task::cancel);
    caret_.isVisible = false;
}

void TextField::type(std::string_view typed) {
    std::string line = text();
    // Drops control bytes such as line breaks. The byte is unsigned so that those of multi-byte
    // characters, from 0x80 up, pass.
    std::ranges::copy_if(typed, std::back_inserter(line), [](unsigned char byte) { return byte >= ' '; });
    setText(std::move(line));
}

bool TextField::press(Key key) {
    if (key == Key::Backspace)
        setText(withoutLastCharacter(text()));
    else
        blur();
    return true;
}

} // namespace morvane
