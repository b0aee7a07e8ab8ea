#pragma once

#include "platform/display/group.hpp"
#include "platform/display/text.hpp"

namespace morvane {

// A text with a black edge, unless the style gives the edge another colour.
Text& newBlackEmbossedText(Group& parent, std::string text, TextStyle style);

// Columns from right to left. Each ends at a line break or, in a text without one, when it has filled
// `contentHeight`. The first column hangs from the group's origin.
Group& newVerticalText(Group& parent, std::string_view text, const TextStyle& style,
                       float contentHeight = 1086);

struct SentenceOptions {
    TextStyle style;         // of each character
    float width = 540;       // a line breaks once it has passed this
    float contentHeight = 0; // a line lies this, and half a character's height, below the one before
    Milliseconds time = 100; // for each character
    float scale = 1;         // that each character starts from
    Point anchor;            // of each character
    Callback onCharacter;    // as each starts to appear: the place for its sound
    Callback listener;       // once, when all are shown
};

// Typewriter text: the characters appear one after another, from the moment it is made.
class Sentence : public Group {
public:
    Sentence(Group& parent, std::string_view text, SentenceOptions options);

    bool isDisplay() const { return isDisplay_; }
    // Skips to the end.
    void show();

private:
    void layOut(std::string_view text);
    Script type();

    SentenceOptions options_;
    Task typing_;
    bool isDisplay_ = false;
};

} // namespace morvane
