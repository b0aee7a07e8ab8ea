#pragma once

#include "libraries/display/texts.hpp"

namespace morvane {

// The gradient that fills a label's letters.
enum class Fill { Plain, Yellow1, Yellow2, Silver1, Silver2, Silver3 };

// The default font for labels and prose, the brush for numbers and captions.
enum class Face { Default, Brush };

struct Lettering {
    float size = 24;
    Fill fill = Fill::Plain;
    Face face = Face::Default;
    float width = 0;    // wraps at this width
    float maxWidth = 0; // shrinks to this width; give it wherever a name or a number could outgrow its place
    Align align = Align::Left;
    Color color;
};

TextStyle styleOf(const Lettering& lettering);

// Text in the game's lettering, over its dark edge. It is anchored at its middle.
Text& newLabel(Group& parent, std::string text, const Lettering& lettering);

} // namespace morvane
