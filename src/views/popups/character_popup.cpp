/*
 * Supplies the shared pieces of a character card, which a derived popup can add in any order, as
 * none relies on another. The constructor itself adds just the background and the close area.
 */
#include "views/popups/character_popup.hpp"

#include "libraries/format.hpp"
#include "platform/display/widgets/scroll_view.hpp"

namespace morvane {

namespace {

constexpr float ProfileLeft = 170;
constexpr float ProfileWidth = 350;
constexpr float LinePitch = 30;
constexpr float LeastStoryHeight = 300;

} // namespace

CharacterPopup::CharacterPopup(Group& parent, const Context& context)
    : Popup(parent, context, "busho_skill_popup_background.jpg") {
    addCloseArea(cornerInset(50), 100);
}

void CharacterPopup::placePortrait(Image& portrait) {
    portrait.at(onCard(100, 200)).scaled(0.9F);
}

// The name is translated here, while the lines in `more` appear as given. `top` is a copy that
// each line moves down by 30: from 100, the name, level and dynasty stand at 100, 130 and 160, and
// `more` starts at 190.
void CharacterPopup::addProfile(float top, const std::string& name, int level, std::optional<Ocho> ocho,
                                const std::vector<std::string>& more) {
    const auto addLine = [&](std::string text, float size, Fill fill = Fill::Plain) {
        newLabel(card, std::move(text), {.size = size, .fill = fill, .maxWidth = ProfileWidth})
            .anchored(0, 0.5F)
            .at(onCard(ProfileLeft, top));
        top += LinePitch;
    };
    addLine(tr(name), 28, Fill::Yellow2);
    addLine("Lv." + std::to_string(level), 24);
    addLine(tr("所属王朝") + "：" + (ocho ? tr(getDisplayName(*ocho)) : ""), 24);
    for (const std::string& line : more)
        addLine(line, 24);
}

void CharacterPopup::addStory(std::string story) {
    auto& box = card.add<ScrollView>(Rect::at({-270, -280}, {550, 200}), LeastStoryHeight);
    newLabel(box.content(), std::move(story), {.size = 30, .width = 530}).anchored(0, 0);
}

// The format is translated before it is filled in, so each translation needs a place for the
// level.
void CharacterPopup::addNextDoubling(std::string_view format, int level) {
    newLabel(card, formatText(tr(format), level), {.size = 30, .maxWidth = 540})
        .anchored(0, 0)
        .at(onCard(50, 525));
}

} // namespace morvane
