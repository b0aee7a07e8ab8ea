#pragma once

#include "platform/display/node.hpp"

namespace morvane {

enum class Align { Left, Center, Right };

// The dark edge round the letters: `highlight` towards the top left, `shadow` towards the bottom right.
struct Emboss {
    Color highlight = Black;
    Color shadow = Black;
};

struct TextStyle {
    std::string font; // a font's file name; empty for the system's
    float fontSize = 24;
    float width = 0;    // wraps at this width and aligns within it; 0 for no wrapping
    float maxWidth = 0; // a wider text is shrunk to fit; 0 for no limit
    Align align = Align::Left;
    Color color;           // of the letters, not of their edge
    std::string gradation; // the path of a picture that fills the letters instead
    std::optional<Emboss> emboss;
};

// One or more lines of text, sharp at any scale.
class Text : public Chained<Text> {
public:
    Text(Group& parent, std::string text, TextStyle style);
    ~Text() override;

    const std::string& text() const { return text_; }
    const TextStyle& style() const { return style_; }
    // Cheap when nothing changes.
    void setText(std::string text);
    void setStyle(TextStyle style);

    void draw(Canvas& canvas, const Pen& pen) const override;

protected:
    Size size() const override;

private:
    std::string text_;
    TextStyle style_;
};

} // namespace morvane
