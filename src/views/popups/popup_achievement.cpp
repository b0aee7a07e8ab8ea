/*
 * Lists the fighter's achievements in a table and reloads it whenever one of them reports a
 * milestone update. Rows are rendered through drawRow(), which reads the current state afresh, so
 * nothing in a row has to be patched. A tap on the present passes the achievement to the fighter
 * for collection.
 */
#include "views/popups/popup_achievement.hpp"

#include "libraries/format.hpp"
#include "models/fighter.hpp"
#include "platform/display/widgets/table_view.hpp"
#include "views/hud/achievement_message.hpp"

namespace morvane {

namespace {

constexpr Size Row{W - 140, 130};
constexpr float TextY = 0.3F * Row.height;
constexpr float MarkPitch = 50;
constexpr Color SeparatorColor{0.8F, 0.6F, 0};

// Completion is tested first, since a finished achievement has its own picture whatever its
// current milestone says.
const char* presentOf(const Achievement& achievement) {
    if (achievement.isCompleted())
        return "achievement/perfect_achievement.png";
    return achievement.getCurrentMilestone().canCollectReward() ? "achievement/can_get_present.png"
                                                                : "achievement/cant_get_present.png";
}

} // namespace

AchievementPopup::AchievementPopup(Group& parent, const Context& context)
    : Popup(parent, context, "achievement/achievement_background.png") {
    newLabel(card, tr("実績"), {40, Fill::Silver2}).at(0, -330);
    auto& list = card.add<TableView>(Rect::at({-Row.width / 2, -280}, {Row.width, 600}));
    for (auto& entry : context.fighter.achievements) {
        // The render callback and the tap handler keep this reference, so the fighter's
        // achievements must stay in place while the popup is open.
        Achievement& achievement = entry.second;
        list.insertRow({.id = std::string(nameOf(achievement.id)),
                        .height = Row.height,
                        .onRowRender = [this, &achievement](Group& row) { drawRow(row, achievement); }});
        // One update reloads the whole list, not just its own row.
        listen<AchievementUpdateMilestone>(achievement, [&list] { list.reloadData(); });
    }
    addCloseArea({250, -350}, 80);
    popIn();
}

void AchievementPopup::drawRow(Group& row, Achievement& achievement) {
    const std::string progress =
        getMessage(context.translation, achievement, achievement.getCurrentMilestone());
    newLabel(row, progress, {.size = 20, .width = 300}).anchored(0, 0.5F).at(20, TextY);
    float markX = 0;
    for (const Milestone& milestone : achievement.milestones) {
        // Marks stand at x 50, 100, 150 and so on, whether reached or not.
        newImage(row, milestone.isAchieved() ? "achievement/one_achievement.png"
                                             : "achievement/no_achievement.png")
            .at(markX += MarkPitch, 0.7F * Row.height);
    }
    addPresent(row, achievement);
    row.add<Rectangle>(480, 2, SeparatorColor).at(Row.width / 2, Row.height);
}

void AchievementPopup::addPresent(Group& row, Achievement& achievement) {
    newImage(row, presentOf(achievement)).at(Row.width - 80, Row.height / 2).onTap([this, &achievement] {
        // This test picks only the sound; collectReward() is called either way.
        if (achievement.getCurrentMilestone().isAchieved())
            play("get_bonus.mp3");
        context.fighter.collectReward(achievement);
    });
    // A completed achievement gets its picture without a reward figure.
    if (achievement.isCompleted())
        return;
    const double crystals = achievement.getCurrentMilestone().reward.value;
    newLabel(row, plainNumber(crystals), {.size = 23, .maxWidth = 60}).at(Row.width - 50, TextY + 5);
}

} // namespace morvane
