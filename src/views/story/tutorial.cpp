/*
 * Guides the player through scripts that end only on a tap or a press, so that a caller awaiting
 * them cannot run ahead. The speeches hand their lines to `speak`, which shows them one by one
 * inside this view. The controls go through `pointAt`, which builds on the display's top layer
 * instead; `signal_` keeps hold of that group so that `onRemove` can take it away too.
 */
#include "views/story/tutorial.hpp"

#include "config/sheets/sheets.hpp"
#include "libraries/anim/anim.hpp"
#include "libraries/display/touch.hpp"
#include "models/fighter.hpp"
#include "platform/display/scene_manager.hpp"
#include "views/navigator.hpp"
#include "views/story/cut_in_cell.hpp"
#include "views/story/prologue.hpp"
#include "views/tab/buy_button.hpp"
#include "views/tab/index_tab.hpp"

namespace morvane {

namespace {

// No dynasty has been chosen yet.
constexpr const char* Ruler = "曹操";
// A player who is tapping away at the boss must not lose a line unread.
constexpr Milliseconds ArmingTime = 1000;

} // namespace

void TutorialView::showPrologue(Callback onClose) {
    const Channel music = play("tutorial_1.mp3", {.isLooping = true});
    // `remove` comes last, since it takes down the prologue, a child of this view whose script is
    // running this very callback.
    add<PrologueView>(context, [this, music, onClose = std::move(onClose)] {
        onClose();
        context.audio.fadeOut(music, 3000);
        remove();
    });
    // Added after the prologue, so that the button lies above the areas that catch its taps.
    if (context.config.isDebug)
        addSkipButton(music);
}

void TutorialView::addSkipButton(Channel music) {
    Group& skip = add<Group>().at(70, 35);
    skip.add<Rectangle>(140, 70, Color::bytes(255, 69, 0));
    newLabel(skip, "SKIP", {30});
    // This way out does not call `onClose`: it marks the tutorial as done and goes straight to the
    // choice of a dynasty.
    addMultiTapListener(skip, [this, music](const Touch&) {
        context.audio.stop(music);
        remove();
        context.fighter.clearTutorial(TutorialType::GameTutorial);
        context.navigator.gotoSelectOcho();
    });
}

Script TutorialView::showTap() {
    return speak({"そなたが我を解き放ったのか。\n若者よ、剣は使えるな？",
                  "考えている暇はない！\n画面をタップして斬りかかれ！"});
}

Script TutorialView::showOpenBusho() {
    return speak({"ほう、良い太刀筋だ。\n見どころがあるではないか。",
                  "だが、このままでは\nあの化け物は倒せぬ。",
                  "我ら三国の武将を解放せよ。\n光に眠る魂を呼び覚ますのだ！"});
}

Script TutorialView::showBushoDescription() {
    // The first row has fourteen characters, as many as the panel holds. `speak` passes texts on
    // unchanged, so the row break has to be written in them.
    return speak({"解放した武将は自動で攻撃し、\nそなたの戦いを支えてくれる。"});
}

Script TutorialView::showOpenAllBusho() {
    return speak({"どうだ、頼もしかろう。\n我らは必ずそなたの力となる。",
                  "此度は特別だ。すべての武将を\nここに呼び戻してやろう！"});
}

Script TutorialView::showLevelUp() {
    return speak(
        {"者ども、かかれ！\n闇の軍勢を打ち破るのだ！", "次はそなたの番だ。\n光の力で、己を強化せよ。"});
}

Script TutorialView::showTapAgain() {
    return speak({"さあ、もう一度だ。\nタップして斬りかかれ！"});
}

Script TutorialView::showGetKillerTech() {
    return speak({"どうだ。攻撃力が上がったのを\nその腕で感じるであろう。",
                  "敵はもう虫の息。\nそろそろ、とどめと参ろうぞ。",
                  "「必殺」を開き、\n必殺技を会得するのだ。"});
}

Script TutorialView::showUseKillerTech() {
    return speak({"機は熟した。\n今こそ必殺技を放て！"});
}

Script TutorialView::showOcho() {
    return speak(
        {"見事！\nあの化け物を討ち果たしたか。", "そなたこそ、選ばれし者。\nその手でこの世を救うのだ。",
         "止まっていた時代が、\n今ふたたび動きだす……。", "まずは、そなたの仕える国を\n選ぶがよい。"});
}

Script TutorialView::showFilterAndBtn(const std::string& label, std::string price, int row) {
    const Offer offer{tr(label), std::move(price)};
    // This method is no script itself and returns before the copy is pressed, so the offer is
    // captured by value; a reference to it would dangle. The label is translated, while the price
    // is shown as given.
    return pointAt(rowButtonCenter(row), 110, [offer](Group& layer, Callback onPress) {
        layer.add<BuyButton>(BuyKind::LevelUp, offer, std::move(onPress));
    });
}

Script TutorialView::showKillerTechTab() {
    return pointAt(indexTabCenter(Tab::KillerTechs), 90, [this](Group& layer, Callback onPress) {
        layer.add<IndexTab>(context, Tab::KillerTechs, std::move(onPress));
    });
}

Script TutorialView::showKillerTechButton(std::string frame, Point place) {
    // The frame's name moves into the function, for the parameter is gone once this returns.
    return pointAt(place, 90, [frame = std::move(frame)](Group& layer, Callback onPress) {
        layer.add<Image>(killer_tech_button_config.frame(layer.display(), frame)).onTap(std::move(onPress));
    });
}

// The lines are taken by value because the callers pass temporary lists, which would not last
// until the first tap.
Script TutorialView::speak(std::vector<std::string> lines) {
    // The lists stay open to the player between speeches, and a row's popup would hide the ruler.
    context.scenes.hideOverlay();
    for (const std::string& text : lines) {
        Group& line = add<Group>();
        line.swallowInput();
        newCover(line, Black, 0.9F);
        newDialogueCell(line, context, {Ruler, text});
        // The group already swallows input but has no listener yet. A tap at 400 ms is lost, and
        // one at 1200 ends the line.
        co_await wait(ArmingTime);
        co_await until([&line](Callback done) { line.onTap(std::move(done)); });
        line.remove();
    }
}

// The parameters are by value, since the script goes on using them after the caller's own are
// gone.
Script TutorialView::pointAt(Point place, float arrowLift, std::function<void(Group&, Callback)> addControl) {
    Group& signal = display().top().add<Group>();
    signal_ = signal;
    // Keeps touches from what lies below. The layer is added after it, so the copy in there can
    // still be pressed.
    newCover(signal, Black, 0.8F).swallowInput();
    Group& layer = signal.add<Group>().at(place);
    Image& arrow = newImage(signal, "tutorial/signal.png").at(place.x, place.y - arrowLift);
    // Swings up to 20 towards the control: with a lift of 90 the arrow comes as near as 70 above
    // its centre.
    arrow.tween(1000).y(arrow.y + 20).ease(Ease::ContinuousLoop).forever();
    // The copy's press does nothing but resume this script. The real action is left to whoever
    // awaits it.
    co_await until([&](Callback done) { addControl(layer, std::move(done)); });
    signal.remove();
}

} // namespace morvane
