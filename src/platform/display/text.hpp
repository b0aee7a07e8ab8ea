#pragma once

#include "platform/display/node.hpp"

namespace morvane {

struct Glyph;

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

// One or more lines of text, sharp at any scale. A line is 1.2 times the font size high, in every font.
class Text : public Chained<Text> {
public:
    Text(Group& parent, std::string text, TextStyle style);

    const std::string& text() const { return text_; }
    const TextStyle& style() const { return style_; }
    // Cheap when nothing changes.
    void setText(std::string text);
    void setStyle(TextStyle style);

    void draw(Canvas& canvas, const Pen& pen) const override;

protected:
    Size size() const override { return size_; }

private:
    // Places are from the text's top left corner.
    struct Letter {
        const Glyph* glyph;
        Point place; // on the baseline
    };

    struct Row {
        Rect box; // that the fill is stretched over
        std::vector<Letter> letters;
    };

    void layOut();

    std::string text_;
    TextStyle style_;
    std::shared_ptr<Texture> fill_;
    float fontSize_ = 0; // after shrinking
    Size size_;
    std::vector<Row> rows_;
};

} // namespace morvane
