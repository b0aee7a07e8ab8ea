/*
 * Plays the cinematic as one script that awaits smaller ones: quote and portrait, then the typed
 * name, then thunder. Each part gets a stage group of its own, which is faded as a whole. A black
 * blocker holds input back until the reveal, after which the speech is played out, the music
 * returns and the view removes itself. Giving the music back is shared with removal, so it also
 * happens when the script is cut short.
 */
#include "views/story/busho_open.hpp"

#include "config/sheets/sheets.hpp"
#include "libraries/display/texts.hpp"
#include "libraries/display/tp_multipack.hpp"
#include "libraries/library.hpp"
#include "models/busho.hpp"
#include "platform/core/random.hpp"
#include "platform/display/shape.hpp"
#include "views/battlefield/battle.hpp"
#include "views/navigator.hpp"
#include "views/story/speaker.hpp"
#include "views/ui/label.hpp"

#include <utility>

namespace morvane {

namespace {

constexpr Milliseconds Beat = 100;
constexpr int BurstRings = 10;

// Splits by character and not by byte, since the full-width space takes several bytes in UTF-8.
std::string withTabs(std::string_view text) {
    std::string result;
    for (const std::string_view character : splitCharacters(text))
        result += character == "　" ? "\t" : character;
    return result;
}

// Each target is measured from the place where the node stood at the start, so the shaking never
// drifts. Start it only when the node is at rest where it belongs; the loop has no end of its own.
Script jitter(Node& node) {
    const Point rest = node.position();
    Random& random = node.display().random();
    const auto stray = [&random] { return static_cast<float>(random.between(-2, 2)); };
    for (;;)
        co_await node.tween(30).x(rest.x + stray()).y(rest.y + stray());
}

// The circles run from size 102 at alpha 0.78 to size 120 at alpha 0.6. The group starts small and
// faint, for the thunder to blow up.
Group& newBurst(Group& parent) {
    Group& burst = parent.add<Group>().faded(0.2F).scaled(0.3F);
    for (int i = 1; i <= BurstRings; ++i) {
        const auto ring = static_cast<float>(i);
        burst.add<Circle>(100 + 2 * ring).faded(0.8F - 0.02F * ring);
    }
    return burst;
}

} // namespace

BushoOpenView::BushoOpenView(Group& parent, const Context& context, const Busho& busho, Callback onFinish,
                             Callback onReveal)
    : View(parent, context), busho_(busho), blocker_(add<Group>().faded(0)) {
    // Puts the view's origin at the middle of the screen, so the stages and pictures below are
    // placed relative to the centre.
    at(parent.toLocal({CENTER_X, CENTER_Y}));
    blocker_.add<Rectangle>(W + 100, H + 100, Black).faded(0.9F);
    blocker_.isHitTestable = true;
    // An empty handler is enough to catch taps, and it stays for the life of the view.
    blocker_.onTap([] {});
    run(show(std::move(onFinish), std::move(onReveal)));
}

Script BushoOpenView::show(Callback onFinish, Callback onReveal) {
    if (BattleView* battle = context.navigator.battleView())
        battle->fadeOutBgm();
    // Claims every touch until it is cancelled at the reveal. The tap handler above is separate
    // and is not affected by that.
    const Task swallowing = blocker_.onTouch([](const Touch&) { return true; });
    blocker_.tween(200).alpha(1);
    co_await wait(Beat);

    Group& portraitStage = add<Group>();
    co_await showPortrait(portraitStage);
    co_await wait(1000);
    co_await typeName(portraitStage);
    co_await wait(800);
    portraitStage.tween(Beat).alpha(0).thenRemove();

    Group& thunderStage = add<Group>();
    // Not awaited, so the thunder runs alongside. Its burst is done after 300 + 100 ms, just
    // before the 500 ms wait ends and the stage fades.
    run(strikeThunder(thunderStage));
    co_await wait(500);

    blocker_.tween(300).alpha(0);
    thunderStage.tween(300).alpha(0);
    swallowing.cancel();
    if (onReveal)
        onReveal();
    // The music stays down until the speech is over, so the two do not overlap.
    co_await context.audio.finished(play(voiceOf(busho_, "toujou")));

    giveMusicBack();
    co_await wait(500);
    if (onFinish)
        onFinish();
    remove();
}

// The portrait is built invisible and stays so until the quote has been spoken, then drops in from
// double size. The lights' last tweens are not awaited; the slower takes 800 ms, which fits into
// the second that show() waits afterwards.
Script BushoOpenView::showPortrait(Group& stage) {
    Group& portrait = stage.add<Group>().faded(0);
    Image& fastLight = newImage(portrait, "open/light.png").scaled(0.01F);
    Image& slowLight = newImage(portrait, "open/light.png").scaled(0.01F);
    newImage(portrait, "open/chara_frame.png");
    newImage(portrait, "open/frame.png");
    portrait.add<Image>(Multipack(display(), cut_in).frame(busho_.name));
    Group& quote = addQuote(stage);
    co_await context.audio.finished(play(voiceOf(busho_, "hitokoto")));

    quote.tween(Beat).alpha(0);
    portrait.faded(0.3F).scaled(2).tween(Beat).alpha(1).scale(1);
    play(voiceOf(busho_, "ha"));
    play("busho_open_kira.mp3");
    co_await wait(Beat);

    fastLight.tween(300).scale(10);
    slowLight.tween(800).scale(10);
}

Group& BushoOpenView::addQuote(Group& stage) {
    Group& quote =
        newVerticalText(stage, withTabs(tr(busho_.tojo)), styleOf({.size = 75, .face = Face::Brush}));
    quote.anchorChildren = true;
    // The shaking starts only when the quote has landed at its normal size.
    quote.scaled(6).faded(0.01F).tween(Beat).scale(1).alpha(1).then([&quote] { quote.run(jitter(quote)); });
    return quote;
}

// Waits until the sentence calls its listener. The name is centred by its last character: if that
// stands at x = 400, the name moves to -200. An empty name has no characters and is not moved.
Script BushoOpenView::typeName(Group& stage) {
    const auto type = [&](Callback done) {
        auto& name =
            stage.add<Sentence>(tr(Busho::getDisplayName(busho_.name)),
                                SentenceOptions{.style = styleOf({.size = 100, .face = Face::Brush}),
                                                .time = Beat,
                                                .scale = 5,
                                                .anchor = {0.5F, 0.5F},
                                                .onCharacter = [this] { play("busho_open_taiko.mp3"); },
                                                .listener = std::move(done)});
        // The characters are still swollen, so their places tell the middle and their bounds do not.
        if (name.numChildren() > 0)
            name.at(-name.child(name.numChildren() - 1).x / 2, -300);
    };
    co_await until(type);
}

Script BushoOpenView::strikeThunder(Group& stage) {
    Group& burst = newBurst(stage);
    // Anchored by its foot and starting 600 above the top edge of the screen, the first bolt comes
    // down to the centre within one beat.
    Image& first = newImage(stage, "open/lighting1.png").anchored(0.5F, 1).at(0, -600 - CENTER_Y).faded(0);
    Image& second = newImage(stage, "open/lighting2.png").faded(0);
    play("busho_open_thunder.mp3");
    first.tween(Beat).y(0).alpha(1);
    second.tween(Beat).delay(200).alpha(1);
    co_await wait(300);

    play("busho_open_thunder2.mp3");
    // The burst was added first and so lay behind both bolts.
    burst.toFront();
    burst.tween(Beat).scale(8).alpha(0.5F);
}

// Called from the script and again on removal; the exchange lets only the first call through. The
// battle is looked up afresh, since there may be none by now.
void BushoOpenView::giveMusicBack() {
    BattleView* battle = context.navigator.battleView();
    if (std::exchange(isHoldingMusic_, false) && battle)
        battle->fadeInBgm();
}

void BushoOpenView::onRemove() {
    giveMusicBack();
}

} // namespace morvane
