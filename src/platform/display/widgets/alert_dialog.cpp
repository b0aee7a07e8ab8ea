/*
 * Builds an alert from nodes and reports the chosen button's index through a callback. The
 * constructor lays title, message and buttons out down a plate whose origin is the middle of its
 * top edge; each step returns the height at which the next begins. The frame comes last, since it
 * needs the full height, and is sent behind the rest. A key press or a touch released on a button
 * then calls the listener, which is expected to take the dialog away.
 */
#include "platform/display/widgets/alert_dialog.hpp"

#include "platform/display/display.hpp"
#include "platform/display/shape.hpp"
#include "platform/display/text.hpp"

namespace morvane {

namespace {

constexpr float PlateWidth = 560;
constexpr float Margin = 40;
constexpr float InnerWidth = PlateWidth - 2 * Margin;
constexpr float ButtonHeight = 72;
constexpr float LoneButtonWidth = 280;
constexpr float Gap = 18;

constexpr Color Gold = Color::bytes(217, 169, 63);
constexpr Color PaleGold = Color::bytes(255, 231, 160);
constexpr Color Paper = Color::bytes(250, 241, 220);

struct Paint {
    Color top;
    Color bottom;
};

constexpr Paint Lacquer{Color::bytes(58, 30, 30), Color::bytes(22, 12, 15)};
constexpr Paint Red{Color::bytes(214, 62, 44), Color::bytes(128, 22, 22)};
constexpr Paint Blue{Color::bytes(58, 104, 168), Color::bytes(24, 44, 92)};

// A key fret, from the corner inwards, in steps of its grid.
constexpr Point Fret[] = {{0, 5}, {0, 0}, {4, 0}, {4, 3}, {2, 3}, {2, 1.5F}};
constexpr float FretStep = 5;
constexpr float FretInset = 17;

// The shading runs from the paint's top colour to its bottom one, and the edge is the width of the
// gold line.
Rectangle& addPlate(Group& parent, Size size, Paint paint, float edge) {
    return parent.add<Rectangle>(size.width, size.height, paint.top)
        .shaded(paint.bottom)
        .rounded(12)
        .stroked(Gold, edge);
}

// Joins each point to the one before, so six points make five lines. The fret is drawn for a top
// left corner, growing right and down.
void addFret(Group& corner) {
    for (std::size_t i = 1; i < std::size(Fret); ++i)
        corner.add<Line>(Fret[i - 1] * FretStep, Fret[i] * FretStep, 2, Gold);
}

void addFrame(Group& plate, float height) {
    // The plate's origin is at its top, while the shapes here are centred on the frame's.
    Group& frame = plate.add<Group>().at(0, height / 2);
    frame.toBack();
    // The shadow reaches 5 beyond the plate on each side, and its corner radius is 12 + 5 so that
    // the two curves run parallel.
    frame.add<Rectangle>(PlateWidth + 10, height + 10, Color::gray(0, 0.55F)).rounded(17);
    addPlate(frame, {PlateWidth, height}, Lacquer, 4);
    frame.add<Rectangle>(PlateWidth - 20, height - 20, Transparent).rounded(5).stroked(Gold, 1).faded(0.55F);
    for (const float side : {-1.0F, 1.0F}) {
        for (const float end : {-1.0F, 1.0F}) {
            const Point corner{side * (PlateWidth / 2 - FretInset), end * (height / 2 - FretInset)};
            // The scale mirrors the fret so that it points inwards from each corner: the top left
            // keeps (1, 1), and the bottom right gets (-1, -1).
            addFret(frame.add<Group>().at(corner).scaled(-side, -end).faded(0.8F));
        }
    }
}

} // namespace

AlertDialog::AlertDialog(Group& parent, const Alert& alert, std::string font, Alerts::Listener onAnswer)
    : Group(parent), font_(std::move(font)), onAnswer_(std::move(onAnswer)) {
    const Rect screen = display().content();
    at(screen.center());
    add<Rectangle>(screen.width(), screen.height(), Black).faded(0.3F).tween(150).alpha(0.6F);
    swallowInput();

    // Two groups, so that the pop-up grows about its centre: the plate is moved up by half its
    // height inside the group that is scaled.
    Group& popUp = add<Group>();
    Group& plate = popUp.add<Group>();
    float height = addTitle(plate, alert.title, Margin);
    height = addMessage(plate, alert.message, height);
    height = addButtons(plate, alert.buttons, height) + Margin;
    addFrame(plate, height);
    plate.y = -height / 2;
    // A plate too tall for the screen is shrunk, but a small one is not enlarged. With a screen
    // height of 600, a plate of 700 gets 560 / 700 = 0.8.
    const float fit = std::min((screen.height() - Margin) / height, 1.0F);
    popUp.scaled(0.9F * fit).tween(150).scale(fit).ease(Ease::OutBack);

    // The last index needs at least one button, which Alerts::enqueue sees to. Backspace answers
    // nothing, but is still reported as handled, like the other keys.
    keep(display().input().onKey([this, last = alert.buttons.size() - 1](Key key) {
        if (key != Key::Backspace)
            onAnswer_(key == Key::Enter ? 0 : last);
        return true;
    }));
}

float AlertDialog::addTitle(Group& plate, const std::string& title, float top) {
    if (title.empty())
        return top;
    const TextStyle style{
        .font = font_, .fontSize = 34, .maxWidth = InnerWidth - Gap, .color = PaleGold, .emboss = Emboss()};
    // The text starts half a gap above `top`, which leaves that half gap between it and the rule.
    // With a top of 40 and a text 42 high, the text runs from 31 to 73, the rule lies at 82 and
    // the next part begins at 100.
    const float rule = top + plate.add<Text>(title, style).at(0, top - Gap / 2).anchored(0.5F, 0).height();
    plate.add<Rectangle>(InnerWidth - 2 * Margin, 2, Gold).at(0, rule).faded(0.7F);
    plate.add<Rectangle>(10, 10, Gold).at(0, rule).rotated(45);
    return rule + Gap;
}

float AlertDialog::addMessage(Group& plate, const std::string& message, float top) {
    if (message.empty())
        return top + Gap;
    TextStyle style{
        .font = font_, .fontSize = 28, .align = Align::Center, .color = Paper, .emboss = Emboss()};
    // Laid out without a width limit first, to learn its natural width. Up to 552, which is 480 *
    // 1.15, it is shrunk onto the line; from there on it is wrapped at 480.
    Text& text = plate.add<Text>(message, style).at(0, top + Gap / 2).anchored(0.5F, 0);
    // A line that only just fails to fit is shrunk, rather than leave a letter or two on the next.
    constexpr float MostOverflow = 1.15F;
    (text.width() < InnerWidth * MostOverflow ? style.maxWidth : style.width) = InnerWidth;
    // Set before the height is read, since shrinking or wrapping changes it.
    text.setStyle(style);
    return top + text.height() + 2 * Gap;
}

// Two buttons stand side by side, and any other number one below the other.
float AlertDialog::addButtons(Group& plate, const std::vector<std::string>& labels, float top) {
    const bool isPair = labels.size() == 2;
    // Each of a pair is (480 - 18) / 2 = 231 wide, so the two and their gap fill the inner width
    // exactly.
    const Size size{isPair ? (InnerWidth - Gap) / 2 : LoneButtonWidth, ButtonHeight};
    const Point step = isPair ? Point{size.width + Gap, 0} : Point{0, size.height + Gap};
    const Point first{isPair ? -InnerWidth / 2 : -size.width / 2, top};
    Rect box;
    for (std::size_t index = 0; index < labels.size(); ++index) {
        box = Rect::at(first + step * static_cast<float>(index), size);
        addButton(plate, box, labels, index);
    }
    // The last box is the lowest, or level with its neighbour in a pair. Three buttons from 200
    // down end at 200 + 2 * 90 + 72 = 452.
    return box.bottom;
}

void AlertDialog::addButton(Group& plate, const Rect& box, const std::vector<std::string>& labels,
                            std::size_t index) {
    // The last button is the way out, so a lone one is blue as well.
    const bool isWayOut = index + 1 == labels.size();
    Group& button = plate.add<Group>().at(box.center());
    addPlate(button, {box.width(), box.height()}, isWayOut ? Blue : Red, 3);
    // A faint gloss over the upper half, anchored by its bottom edge to the button's middle and
    // kept 7 from the other edges.
    button.add<Rectangle>(box.width() - 14, box.height() / 2 - 7, Color::gray(1, 0.1F))
        .rounded(7)
        .anchored(0.5F, 1);
    button.add<Text>(labels[index], TextStyle{.font = font_,
                                              .fontSize = 30,
                                              .maxWidth = box.width() - 2 * Gap,
                                              .color = Paper,
                                              .emboss = Emboss()});

    button.onTouch([this, &button](const Touch& touch) {
        if (touch.phase == TouchPhase::Began)
            display().input().setFocus(touch.id, button);
        return true;
    });
    // Only a touch that began on the button is watched, so one that was down when the alert came answers
    // nothing.
    button.watchTouches([this, &button, index](const Touch& touch) {
        // Checked at each phase, so sliding off the button lifts the tint, sliding back darkens it
        // again, and letting go elsewhere answers nothing.
        const bool isOver = button.contentBounds().contains(touch.point);
        const bool isDown = touch.phase == TouchPhase::Began || touch.phase == TouchPhase::Moved;
        button.tint = isOver && isDown ? Color::gray(0.7F) : White;
        if (isOver && touch.phase == TouchPhase::Ended)
            onAnswer_(index);
    });
}

} // namespace morvane
