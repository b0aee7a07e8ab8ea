/*
 * Lays out text character by character, for vertical columns and for typewriter sentences. A
 * `Sentence` first places its characters as invisible children, and then a script reveals them in
 * child order. The script's end and an early skip both go through `show`, which puts the
 * characters in their final state and tells the listener.
 */
#include "libraries/display/texts.hpp"

#include "libraries/library.hpp"

namespace morvane {

namespace {

// These hang over the end of a line rather than start the next.
bool isClosingMark(std::string_view character) {
    return std::string_view("、。，．」』）！？…ーっゃゅょッャュョ").find(character) !=
           std::string_view::npos;
}

// Each column as a text with one character to a line.
std::vector<std::string> cutColumns(std::string_view text, int perColumn) {
    // A single line break anywhere turns off cutting by length for the whole text. Without one,
    // "abcde" at 2 per column gives "ab", "cd" and "e", each with its characters on separate
    // lines.
    const bool hasBreaks = text.find('\n') != std::string_view::npos;
    std::vector<std::string> columns(1);
    int count = 0;
    for (const std::string_view character : splitCharacters(text)) {
        if (character != "\n")
            columns.back().append(count++ > 0 ? "\n" : "").append(character);
        if (hasBreaks ? character == "\n" : count >= perColumn) {
            columns.emplace_back();
            count = 0;
        }
    }
    if (columns.back().empty())
        columns.pop_back();
    return columns;
}

} // namespace

Text& newBlackEmbossedText(Group& parent, std::string text, TextStyle style) {
    style.emboss = style.emboss.value_or(Emboss());
    return parent.add<Text>(std::move(text), std::move(style));
}

Group& newVerticalText(Group& parent, std::string_view text, const TextStyle& style, float contentHeight) {
    Group& group = parent.add<Group>();
    if (text.empty())
        return group;
    // The first character is added just to be measured, and its size stands for every character's:
    // at a height of 30, the default 1086 holds 36 to a column.
    Text& first = group.add<Text>(std::string(splitCharacters(text).front()), style);
    const Size cell{first.width(), first.height()};
    first.remove();

    TextStyle columnStyle = style;
    columnStyle.align = Align::Center;
    float x = 0;
    for (std::string& column :
         cutColumns(text, static_cast<int>(contentHeight / std::max(cell.height, 1.0F)))) {
        group.add<Text>(std::move(column), columnStyle).at(x, 0).anchored(0.5F, 0);
        x -= 1.5F * cell.width;
    }
    return group;
}

Sentence::Sentence(Group& parent, std::string_view text, SentenceOptions options)
    : Group(parent), options_(std::move(options)) {
    layOut(text);
    typing_ = run(type());
}

void Sentence::show() {
    if (isDisplay_)
        return;
    // Set before the listener is called, so a listener that calls `show` again returns at once.
    isDisplay_ = true;
    typing_.cancel();
    for (std::size_t i = 0; i < numChildren(); ++i) {
        Node& character = child(i);
        // A tween still running would overwrite the final values set below.
        character.cancelTweens();
        character.alpha = character.xScale = character.yScale = 1;
    }
    if (options_.listener)
        options_.listener();
}

void Sentence::layOut(std::string_view text) {
    Point next;
    float lineHeight = options_.style.fontSize;
    for (const std::string_view letter : splitCharacters(text)) {
        const bool isBreak = letter == "\n";
        // The width is tested before a character is placed, so a line may run over. With
        // characters 30 wide and a width of 540, the 19th still fits the test at x = 540, and the
        // 20th wraps at 570 unless it is a closing mark.
        if (isBreak || (next.x > options_.width && !isClosingMark(letter)))
            next = {0, next.y + lineHeight / 2 + options_.contentHeight};
        // A line break becomes an empty child, so `type` spends one step on it too, with its
        // `onCharacter` call.
        Text& character = add<Text>(std::string(isBreak ? "" : letter), options_.style);
        character.at(next).anchored(options_.anchor.x, options_.anchor.y).scaled(options_.scale).faded(0);
        if (!isBreak) {
            next.x += character.width();
            lineHeight = character.height();
        }
    }
}

Script Sentence::type() {
    for (std::size_t i = 0; i < numChildren(); ++i) {
        if (options_.onCharacter)
            options_.onCharacter();
        child(i).tween(options_.time).scale(1).alpha(1);
        co_await wait(options_.time);
    }
    show();
}

} // namespace morvane
