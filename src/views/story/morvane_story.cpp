/*
 * Runs a battlefield's story as one script: `tell` awaits the prologue, the dialogue and the quote
 * in turn, and each adds its nodes to `player_`. The end of the script and a tap on skip both go
 * through `complete`, which removes the view and then calls back. On removal `onRemove` resumes
 * the channels that the constructor paused, and `isTold_` tells it whether the story ran to its
 * end or was cut short.
 */
#include "views/story/morvane_story.hpp"

#include "libraries/anim/anim.hpp"
#include "libraries/display/texts.hpp"
#include "libraries/display/touch.hpp"
#include "platform/display/shape.hpp"
#include "views/story/story_cell.hpp"
#include "views/ui/button.hpp"

namespace morvane {

namespace {

constexpr Point Center{CENTER_X, CENTER_Y};

// Where a cell stands on its way up the screen.
constexpr float ComingY = H;
constexpr float SpeakingY = CENTER_Y - 100;
constexpr float SpokenY = 150;
constexpr float GoneY = 350 - CENTER_Y;
constexpr Milliseconds SlideTime = 500;

Tween& slide(Node& cell, float y) {
    return cell.tween(SlideTime).y(y).ease(Ease::OutCubic);
}

} // namespace

MorvaneStoryView::MorvaneStoryView(Group& parent, const Context& context, const Ikusaba& ikusaba,
                                   Callback onComplete)
    : View(parent, context), ikusaba_(ikusaba), onComplete_(std::move(onComplete)),
      pausedChannels_(context.audio.pauseAll()), player_(add<Group>()), skip_(add<Group>().at(W - 100, 100)) {
    // Puts the view's origin on the content's. If the parent stands at (100, 50), unscaled,
    // `toLocal(Center)` is `Center` less (100, 50), and the view goes to (-100, -50).
    at(parent.toLocal(Center) - Center);
    newCover(player_).swallowInput();
    newHitArea(skip_, 160, 80);
    newLabel(skip_, tr("スキップ"), {.size = 30, .face = Face::Brush});
    skip_.onTap([this] { complete(); });
    run(tell());
}

Script MorvaneStoryView::tell() {
    flash();
    co_await wait(1500);
    // Added before the decoration, so that the story cells slide beneath it.
    Group& inner = player_.add<Group>();
    newImage(player_, "velkor_story/story_deco.png").at(Center);
    co_await wait(3500);

    const Channel prologueMusic = play("morvane_story/story_prologue.mp3", {.isLooping = true});
    co_await showPrologue();
    context.audio.stop(prologueMusic);

    const Channel music = play(ikusaba_.bgm, {.isLooping = true});
    co_await showDialogue(inner);
    context.audio.fadeOut(music, 800);
    // `skip_` lies above `player_`, so the quote's dark cover would not hide it.
    skip_.isVisible = inner.isVisible = false;
    co_await showQuote();

    flash();
    // Not awaited: the player is gone at 1300 ms, under the flash, whose circle begins to fade at
    // 2000. The wait of 4000 outlasts both.
    player_.tween(300).delay(1000).alpha(0).thenRemove();
    co_await wait(4000);
    // Must be set before `complete`, since `onRemove` reads it during the removal.
    isTold_ = true;
    complete();
}

Script MorvaneStoryView::showPrologue() {
    Group& page = player_.add<Group>();
    Button& next = addNextButton(page).hidden();
    auto& text = page.add<Sentence>(
        tr(ikusaba_.prologue),
        SentenceOptions{.style = styleOf({30}), .width = W - 100, .contentHeight = 38, .listener = [&next] {
                            next.isVisible = true;
                        }});
    // Centres the text 80 above the middle of the screen. A block 200 high runs from 180 above the
    // middle to 20 below it.
    text.at(40, CENTER_Y - text.height() / 2 - 80);
    newHitArea(page, W, H).at(Center).onTap([&text] { text.show(); });
    // The hit area was added after the button and covers the whole page, so it would take the
    // button's presses.
    next.toFront();
    co_await pressed(next);
    page.remove();
}

Script MorvaneStoryView::showDialogue(Group& inner) {
    const std::vector<StoryCellView*> cells = addCells(inner);
    Button& next = addNextButton(player_);
    StoryCellView* previous = nullptr;
    // One button serves all the cells. The first cell already stands at `SpeakingY`, so its slide
    // is only a pause; the later ones come up from the bottom. With cells A, B and C, the press
    // after B sends B up to `SpokenY` and A off the screen. The last two are still there when the
    // loop ends, and `tell` hides them with their group.
    for (StoryCellView* cell : cells) {
        cell->isVisible = true;
        cell->y = previous ? ComingY : SpeakingY;
        cell->toWhite();
        co_await slide(*cell, SpeakingY);
        co_await pressed(next);

        cell->toBlack();
        // Not awaited, so that the old cells move up while the next one comes in.
        slide(*cell, SpokenY);
        if (previous)
            slide(*previous, GoneY).thenRemove();
        previous = cell;
    }
    next.remove();
}

Script MorvaneStoryView::showQuote() {
    newCover(player_, Black, 0).tween(500).alpha(0.9F);
    co_await wait(1500);
    Group& quote =
        newVerticalText(player_, tr(ikusaba_.meigen.name), styleOf({.size = 80, .face = Face::Brush}));
    quote.at(Center).anchorChildren = true;
    // The recording's length decides how long the quote stays.
    co_await context.audio.finished(play("busho_open/" + ikusaba_.meigen.audioFile));
}

// Flattens the turns: a general with two messages followed by one with a single message gives
// three cells. All are built at once and stay hidden until `showDialogue` reaches them.
std::vector<StoryCellView*> MorvaneStoryView::addCells(Group& inner) {
    std::vector<StoryCellView*> cells;
    for (const Ikusaba::Serif& turn : ikusaba_.serifs) {
        for (const Ikusaba::Message& line : turn.messages) {
            cells.push_back(&inner.add<StoryCellView>(context, turn.name, line));
            cells.back()->at(10, CENTER_Y).hidden();
        }
    }
    return cells;
}

Button& MorvaneStoryView::addNextButton(Group& parent) {
    const ButtonLook look{"btn/blue_medium_btn.png", {.size = 24, .face = Face::Brush}, {0, -2}};
    return parent.add<Button>(look, tr("次へ")).at(CENTER_X, H - 200);
}

// It lies above the whole display, and runs its course whatever becomes of the story.
void MorvaneStoryView::flash() {
    auto& circle = display().top().add<FadeCircle>(Center, ImagesDir + "velkor_story/en.png", 0.5F);
    play("white.mp3");
    circle.play();
    // The callback holds the circle and not `this`, because the view may be gone by the time it
    // runs.
    circle.tween(500).delay(2000).alpha(0).then([&circle] { circle.fadeAndRemove(); });
}

// The sound is given back first, so that nothing which the callback plays is silenced or resumed by mistake.
void MorvaneStoryView::complete() {
    remove();
    onComplete_();
}

void MorvaneStoryView::onRemove() {
    for (const Channel channel : pausedChannels_)
        context.audio.resume(channel);
    // After a full telling nothing of the story is left to stop: its first music was stopped, the
    // second faded out, and the quote was heard to its end.
    if (isTold_)
        return;
    for (Channel channel = ReservedAudioChannels + 1; channel <= ChannelCount; ++channel)
        context.audio.stop(channel);
}

} // namespace morvane
