/*
 * Puts up a popup with three ways out: to the review page, to the report page, or simply closed.
 * Each of them removes the popup, but only the review button marks the player as having reviewed.
 */
#include "views/popups/review.hpp"

#include "models/review.hpp"
#include "platform/services/url_opener.hpp"

namespace morvane {

namespace {

constexpr const char* Message = "アプリで遊んでいただき本当にありがとうございます！\n"
                                "もしよろしければレビューをしてもらえると開発チーム一同とても嬉しいです！";

} // namespace

// The check is made here and not in the constructor, so a popup that is constructed directly
// appears regardless.
void ReviewPopup::ask(Group& parent, const Context& context) {
    if (!context.review.isReviewed)
        parent.add<ReviewPopup>(context);
}

ReviewPopup::ReviewPopup(Group& parent, const Context& context) : Popup(parent, context, "review.jpg") {
    newLabel(card, tr("レビューをお願いします！"), {37, Fill::Yellow2}).at(0, -350);
    // A little smaller than the other lettering, so that each sentence breaks evenly inside its frame.
    newLabel(card, tr(Message), {.size = 30, .width = 420}).anchored(0, 0).at(-210, -150);
    addReviewButton();

    const ButtonLook look{"btn/Small_blue_btn.png", {37, Fill::Silver3}, {0, -10}, {1, 1.2F}};
    card.add<Button>(look, tr("不具合を報告")).at(0, 250).onPress([this] { leaveFor("report.php"); });
    card.add<Button>(look, tr("閉じる")).at(0, 350).onPress([this] { remove(); });
    popIn();
}

// The label is placed from the right edge of the stars, so the stars must be laid out first. If
// they end at x = -50, the label starts at -55.
void ReviewPopup::addReviewButton() {
    Button& button =
        card.add<Button>(ButtonLook{"btn/wide_red_btn.png", {37, Fill::Yellow2}}, tr("レビュー"));
    TextStyle starStyle = styleOf({39, Fill::Yellow2});
    starStyle.font.clear();
    const Text& stars = button.add<Text>("★★★★★", starStyle).anchored(0, 0.5F).at(150 - W / 2, -8);
    button.label.anchored(0, 0.5F).at(stars.boundsInParent().right - 5, -5);
    button.at(0, 120).onPress([this] {
        // Recorded on the tap, before the browser is asked to open, so `ask` stays quiet from then
        // on.
        context.review.update(true);
        leaveFor("sc.php");
    });
}

void ReviewPopup::leaveFor(const std::string& page) {
    context.urlOpener.open(context.config.UrlBase() + page);
    remove();
}

} // namespace morvane
