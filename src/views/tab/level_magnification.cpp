/*
 * Lets the player choose how many levels one press should buy. The button opens or closes a list
 * of four values, and releasing a lit value stores it in the shared setting, updates the button,
 * closes the list and tells the owner through the callback.
 */
#include "views/tab/level_magnification.hpp"

#include "libraries/display/touch.hpp"
#include "models/setting.hpp"
#include "views/ui/label.hpp"

namespace morvane {

namespace {

constexpr std::array Values{1, 10, 100, 1000};
constexpr float ValuePitch = 42;
constexpr float ListY = -117;
constexpr float HighlightAlpha = 0.3F;
constexpr Lettering Figures{24, Fill::Silver1, Face::Brush};

} // namespace

LevelMagnificationView::LevelMagnificationView(Group& parent, const Context& context, Callback onChosen)
    : View(parent, context), onChosen_(std::move(onChosen)), button_(add<Group>()),
      caption_(newLabel(button_, tr("倍率×"), Figures).anchored(1, 0.5F)),
      value_(newLabel(button_, "", Figures).anchored(0, 0.5F)) {
    // The labels were created in the initialiser list, so the picture must be sent behind them.
    newImage(button_, "tab/level_magnnification_button.png").toBack();
    swallowInput();
    button_.swallowInput();
    button_.onTap([this] { list_ ? close() : open(); });
    showSetting();
}

void LevelMagnificationView::open() {
    // Starts 30 below its resting place and slides up to it.
    Group& list = add<Group>().at(0, ListY + 30);
    list_ = list;
    list.toBack();
    newImage(list, "tab/level_magnification_button.png");
    // Centres the values around zero: four of them 42 apart start at 63 and go on to 21, -21 and
    // -63, so 1 is at the bottom and 1000 at the top.
    float place = ValuePitch * (Values.size() - 1) / 2;
    for (const int value : Values) {
        addValue(list, value, place);
        place -= ValuePitch;
    }
    list.tween(100).y(ListY);
}

void LevelMagnificationView::addValue(Group& list, int value, float place) {
    Rectangle& area = newHitArea(list, 150, 40).at(0, place);
    newLabel(list, std::to_string(value), {28, Fill::Silver1, Face::Brush}).at(0, place);
    area.onTouch([this, &area, value](const Touch& touch) {
        // The area's alpha doubles as the pressed state, so a touch that ends without having lit
        // the area chooses nothing.
        const bool isLit = area.alpha == HighlightAlpha;
        if (touch.phase == TouchPhase::Began) {
            area.alpha = HighlightAlpha;
            display().input().setFocus(touch.id, area);
        } else if (touch.phase == TouchPhase::Cancelled) {
            area.alpha = HitTestAlpha;
        } else if (touch.phase == TouchPhase::Ended && isLit) {
            // Stored before the callback runs, because the owner redraws from this setting.
            context.setting.levelMagnification = value;
            showSetting();
            close();
            onChosen_();
        }
        return true;
    });
}

void LevelMagnificationView::showSetting() {
    value_.setText(std::to_string(context.setting.levelMagnification));
    // Where they meet, if together they are to stand in the middle.
    caption_.x = value_.x = (caption_.width() - value_.width()) / 2;
}

} // namespace morvane
