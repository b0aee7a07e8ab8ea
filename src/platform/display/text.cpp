#include "platform/display/text.hpp"

#include "platform/display/display.hpp"
#include "platform/display/line_breaking.hpp"

#include <cmath>

namespace morvane {

namespace {

// In ems, and the same for every font, so that a layout does not depend on which one is installed. The square
// of a Japanese character lies in the middle of its line.
constexpr float LineHeight = 1.2F;
constexpr float Ascent = 0.88F;
constexpr float Baseline = (LineHeight - 1) / 2 + Ascent;

// The edge is this many points wide, and this share of the font size on top.
constexpr float EdgeBase = 0.8F;
constexpr float EdgeShare = 0.064F;
// How far the two colours of an edge are pulled apart, as a share of its width.
constexpr float EdgeRelief = 0.3F;

float shareBefore(Align align) {
    return align == Align::Left ? 0 : align == Align::Center ? 0.5F : 1;
}

bool isBlack(Color color) {
    return color.r == 0 && color.g == 0 && color.b == 0;
}

Point rounded(Point point) {
    return {std::round(point.x), std::round(point.y)};
}

// Draws glyphs at the resolution at which they reach the screen. Text that is neither scaled nor turned is
// laid on whole pixels. Any other is drawn from the next larger of a few sizes, so that a text that swells or
// shrinks does not need new pictures in every frame.
class Stamper {
public:
    Stamper(Canvas& canvas, GlyphAtlas& atlas, const Pen& pen, float fontSize)
        : canvas_(canvas), atlas_(atlas), pen_(pen), fontSize_(fontSize) {
        constexpr float Tolerance = 1e-3F;
        constexpr float SmallestStep = 0.5F;
        const Transform& to = pen.transform;
        const float scale = std::max(length({to.a, to.b}), length({to.c, to.d}));
        const float step = std::exp2(std::ceil(2 * std::log2(scale) - Tolerance) / 2);
        const float wanted = canvas.pixelsPerPoint() * std::max(SmallestStep, step);
        density_ = std::min(wanted, GlyphAtlas::LargestSize / fontSize);
        isOnPixels_ = density_ == wanted &&
                      std::abs(to.a - 1) + std::abs(to.b) + std::abs(to.c) + std::abs(to.d - 1) < Tolerance;
        if (isOnPixels_)
            pen_.transform = Transform::of(rounded(to(Point()) * density_) * (1 / density_));
        pen_.transform = pen_.transform * Transform::of({}, 0, 1 / density_, 1 / density_);
    }

    // `place` is the pen's, and `edge` is how far the glyph is grown, both in points.
    void stamp(const Glyph& glyph, Point place, float edge, Color color) const {
        const auto picture = atlas_.picture(canvas_, glyph, fontSize_ * density_, edge * density_);
        if (picture.box.width() <= 0)
            return;
        const Point pixel = isOnPixels_ ? rounded(place * density_) : place * density_;
        Pen{pen_.transform, pen_.color * color, pen_.blend}.drawRect(
            canvas_, atlas_.texture(), Transform::of(pixel)(picture.box), picture.uv);
    }

private:
    Canvas& canvas_;
    GlyphAtlas& atlas_;
    Pen pen_;
    float fontSize_;
    float density_; // pixels of a glyph's picture per point
    bool isOnPixels_;
};

} // namespace

Text::Text(Group& parent, std::string text, TextStyle style) : Chained(parent), text_(std::move(text)) {
    setStyle(std::move(style));
}

void Text::setText(std::string text) {
    if (text == text_)
        return;
    text_ = std::move(text);
    layOut();
}

void Text::setStyle(TextStyle style) {
    style_ = std::move(style);
    fill_ = style_.gradation.empty() ? nullptr : display().textures().load(style_.gradation);
    layOut();
}

void Text::layOut() {
    const std::u32string characters = decodeUtf8(text_);
    std::vector<const Glyph*> glyphs;
    std::vector<float> advances;
    for (const char32_t character : characters) {
        glyphs.push_back(&display().fonts().glyph(style_.font, character));
        advances.push_back(glyphs.back()->advance * style_.fontSize);
    }
    const std::vector<TextLine> lines = breakLines(characters, advances, style_.width);
    const float natural =
        style_.width > 0 ? style_.width : std::ranges::max(lines, {}, &TextLine::width).width;
    const float shrink = style_.maxWidth > 0 && natural > style_.maxWidth ? style_.maxWidth / natural : 1;

    fontSize_ = style_.fontSize * shrink;
    size_ = {natural * shrink, static_cast<float>(lines.size()) * LineHeight * fontSize_};
    rows_.clear();
    float baseline = Baseline * fontSize_;
    for (const TextLine& line : lines) {
        float left = (natural - line.width) * shareBefore(style_.align) * shrink;
        Row& row = rows_.emplace_back();
        row.box = Rect::at({left, baseline - Ascent * fontSize_}, {line.width * shrink, fontSize_});
        for (std::size_t i = line.begin; i < line.end; ++i) {
            row.letters.push_back({glyphs[i], {left + glyphs[i]->shift * fontSize_, baseline}});
            left += advances[i] * shrink;
        }
        baseline += LineHeight * fontSize_;
    }
}

void Text::draw(Canvas& canvas, const Pen& pen) const {
    if (text_.empty() || !(fontSize_ > 0))
        return;
    const Rect box = bounds();
    const Pen own{pen.transform * Transform::of({box.left, box.top}), pen.color, pen.blend};
    const Stamper stamper(canvas, display().glyphAtlas(), own, fontSize_);

    // A row's fill lies over what `stamp` draws in it, when the text has a fill and `isFilled` is true.
    const auto fillRow = [&](const Row& row, bool isFilled, const auto& stamp) {
        const Transform fromUv =
            Transform::of({row.box.left, row.box.top}, 0, row.box.width(), row.box.height());
        const auto toUv = fill_ && isFilled ? (own.transform * fromUv).inverse() : std::nullopt;
        if (toUv)
            canvas.pushFill(*fill_, *toUv);
        stamp(toUv.has_value());
        if (toUv)
            canvas.popMask();
    };

    // Every edge comes first, so that none cuts into the letter before it. Black edges stay black under an
    // opaque fill, and so share the letters' draw call.
    const bool areEdgesFilled = fill_ && fill_->isOpaque() && style_.emboss &&
                                isBlack(style_.emboss->highlight) && isBlack(style_.emboss->shadow);
    const float edge = EdgeBase + EdgeShare * fontSize_;
    const auto drawEdges = [&](Color color, float offset) {
        color.a *= style_.color.a;
        for (const Row& row : rows_) {
            fillRow(row, areEdgesFilled, [&](bool) {
                for (const Letter& letter : row.letters)
                    stamper.stamp(*letter.glyph, letter.place + Point{offset, offset},
                                  edge - std::abs(offset), color);
            });
        }
    };
    if (style_.emboss && style_.emboss->highlight == style_.emboss->shadow) {
        drawEdges(style_.emboss->shadow, 0);
    } else if (style_.emboss) {
        drawEdges(style_.emboss->highlight, -EdgeRelief * edge);
        drawEdges(style_.emboss->shadow, EdgeRelief * edge);
    }

    for (const Row& row : rows_) {
        fillRow(row, true, [&](bool isFilled) {
            for (const Letter& letter : row.letters)
                stamper.stamp(*letter.glyph, letter.place, 0,
                              isFilled ? Color::gray(1, style_.color.a) : style_.color);
        });
    }
}

} // namespace morvane
