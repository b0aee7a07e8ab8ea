/*
 * Shows the orbs won so far and plays their set pieces as scripts. The constructor hides the
 * newest orb, dropNewest() reveals it, flashNewest() lights it, and celebrate() runs the finale,
 * which leaves orbs_ empty. The first two scripts read the last entry of orbs_, so they have to
 * come before the finale.
 */
#include "views/popups/houju_orbs.hpp"

#include "libraries/anim/anim.hpp"
#include "views/ui/label.hpp"

#include <utility>

namespace morvane {

namespace {

constexpr Point Slots[HoujuOrbsView::OrbCount] = {
    {-119, -258}, {119, -258}, {0, -168}, {-120, -78}, {120, -78}};

struct Character {
    const char* text;
    Point from;
    Point place;
};

constexpr Character Proclamation[] = {{"宝", {-450, -500}, {-150, -200}},
                                      {"珠", {450, -500}, {150, -200}},
                                      {"大", {-450, 500}, {-150, 200}},
                                      {"成", {450, 500}, {150, 200}}};

constexpr Lettering Flying{.size = 200, .face = Face::Brush};
constexpr Lettering Landed{200, Fill::Yellow2, Face::Brush};
constexpr const char* Fanfare = "ooboss_clear.mp3";
constexpr Milliseconds FlashTime = 300;

} // namespace

HoujuOrbsView::HoujuOrbsView(Group& parent, const Context& context, int houjuNumber) : View(parent, context) {
    // The clamp keeps at least one orb, which back() below needs: 0 gives 1 orb, and 7 gives 5.
    for (int i = 0; i < std::clamp(houjuNumber, 1, OrbCount); ++i)
        orbs_.push_back(&newImage(*this, "houju.png").at(Slots[i]));
    orbs_.back()->hidden();
}

Script HoujuOrbsView::dropNewest() {
    Image& orb = orbs_.back()->scaled(20).faded(0.2F);
    orb.isVisible = true;
    co_await orb.tween(400).scale(1).alpha(1).ease(Ease::InQuad);
}

Script HoujuOrbsView::flashNewest() {
    Image& light = flash(*this, orbs_.back()->position(), 0.3F);
    co_await context.audio.finished(play(Fanfare));
    light.remove();
}

Script HoujuOrbsView::celebrate() {
    co_await wait(1000);
    co_await proclaim();
    co_await burst();
}

// The four characters are drummed in one by one, lit up, and cross over as they fade.
Script HoujuOrbsView::proclaim() {
    Group& cover = add<Group>();
    newCover(cover, Black, 0).tween(300).alpha(0.7F);
    std::vector<Text*> characters;
    Milliseconds delay = 1000;
    for (const Character& character : Proclamation) {
        Text& text = newLabel(cover, tr(character.text), Flying).at(character.from);
        // The delays run 1200, 1400, 1600 and 1800 ms, so the last character lands at 1850 and the
        // 2300 ms wait below leaves a short pause.
        text.tween(50).to(character.place).delay(delay += 200).then([this, &text] {
            play("busho_open_taiko.mp3");
            text.setStyle(styleOf(Landed));
        });
        characters.push_back(&text);
    }

    co_await wait(2300);
    // Behind the characters, in front of the dark.
    cover.insert(flash(cover, Point(), 0.1F), 1);
    play(Fanfare);
    co_await wait(FlashTime + 1000);
    // The places mirror each other in pairs about the centre, so the negated position is the
    // opposite character's: {-150, -200} goes to {150, 200}.
    for (Text* text : characters)
        text->tween(400).to(text->position() * -1).alpha(0);
    co_await wait(400);
    cover.tween(500).alpha(0).thenRemove();
    co_await wait(1000);
}

// The orbs tremble, shine and are gone.
Script HoujuOrbsView::burst() {
    for (Image* orb : orbs_) {
        // `slot` is copied once, so each jitter starts from the resting place and the orb can't
        // drift away.
        orb->every(30, [this, orb, slot = orb->position()] {
            orb->at(slot + Point{randomBetween(-2, 2), randomBetween(-2, 2)});
        });
    }
    co_await wait(1500);
    for (const Point slot : Slots)
        newImage(*this, "shine_houju.png").at(slot).tween(100).scale(1.5F).thenRemove();
    co_await wait(100);
    // orbs_ is emptied as the images go, so no pointers to removed orbs stay behind.
    std::ranges::for_each(std::exchange(orbs_, {}), &Node::remove);
    play(Fanfare);
    // The second tween changes no property; it times the removal to the end of the growth.
    flash(*this, Point(), 0.3F).tween(FlashTime).thenRemove();
}

// The light stays at full size until the caller removes it or the group that holds it.
Image& HoujuOrbsView::flash(Group& parent, Point place, float fromScale) {
    Image& light = newImage(parent, "open/light.png").at(place).scaled(fromScale);
    light.tween(FlashTime).scale(10);
    return light;
}

} // namespace morvane
