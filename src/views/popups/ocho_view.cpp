/*
 * Draws the map with a seal per kingdom and passes the chosen one to a listener. A tap on a seal
 * adds a DetailsPopup for that Kingdom entry; its decision button calls the listener and closes
 * the popup, while the close button just closes it.
 */
#include "views/popups/ocho_view.hpp"

#include "libraries/display/touch.hpp"
#include "platform/core/random.hpp"
#include "views/ui/popup.hpp"

namespace morvane {

namespace {

struct Kingdom {
    Ocho ocho;
    // Used twice, for the seal on the map and for the shield on the card, which therefore need the
    // same origin.
    Point place;
    const char* founderVoice;
};

constexpr Kingdom Kingdoms[] = {
    {Ocho::Gi, {-50, -100}, "busho_open/6_meigen.mp3"},
    {Ocho::Go, {170, 180}, "busho_open/8_meigen.mp3"},
    {Ocho::Shoku, {-150, 280}, "busho_open/4_meigen.mp3"},
};

constexpr float BobHeight = 10;
constexpr float SealSide = 140;
constexpr Milliseconds DoubleTapTime = 400;

// Each dynasty needs three pictures: button, up_part and map.
std::string pictureOf(const std::string& kind, Ocho ocho) {
    return "select_ocho/" + kind + "_" + std::string(nameOf(ocho)) + ".png";
}

// What a dynasty is like. Its founder speaks for as long as it is open.
class DetailsPopup : public Popup {
public:
    DetailsPopup(Group& parent, const Context& context, const Kingdom& kingdom,
                 const OchoView::Listener& onDecide)
        : Popup(parent, context, "select_ocho/popup_background.jpg", 0.5F),
          voice_(play(kingdom.founderVoice)) {
        // A channel that has fallen silent may soon carry another sound.
        keep(context.audio.onComplete(voice_, [this] { voice_ = NoChannel; }));

        const Ocho ocho = kingdom.ocho;
        newImage(card, pictureOf("up_part", ocho)).at(0, -310);
        newImage(card, pictureOf("map", ocho)).at(-135, 20);
        newLabel(card, tr(getDescription(ocho)), {.size = 29, .width = 236}).at(142, 20);

        const ButtonLook look{"btn/red-large.png", {34, Fill::Yellow2}, {0, -1}, {1.5F, 1}};
        // onDecide is copied into the handler, so a press doesn't depend on the constructor's
        // reference.
        card.add<Button>(look, tr("この国に決定")).at(0, 275).onPress([this, ocho, onDecide] {
            play("ok.mp3");
            onDecide(ocho);
            remove();
        });
        addCloseButton({0, 370}, Trigger::Tap, [this] { remove(); });

        // Shu's seal lies under the decision button, and a double tap on it must not decide.
        Rectangle& shield = newHitArea(card, SealSide, SealSide).at(kingdom.place);
        // For Shu the shield spans x -220 to -80 and y 210 to 350, across the button's row at 275.
        // It is gone after 400 ms, and presses there count again.
        shield.swallowInput();
        shield.tween(DoubleTapTime).thenRemove();
    }

private:
    // Both buttons end in remove(), so the voice is cut off either way.
    void onRemove() override { context.audio.stop(voice_); }

    Channel voice_;
};

} // namespace

OchoView::OchoView(Group& parent, const Context& context, Listener onDecide)
    : View(parent, context), onDecide_(std::move(onDecide)) {
    at(CENTER_X, CENTER_Y);
    newImage(*this, "select_ocho/select_ocho_background.jpg");
    newImage(*this, "select_ocho/map_all.png").at(0, 60);
    newLabel(*this, tr("国を選択してください"), {46, Fill::Yellow2, Face::Brush}).at(0, -488);
    for (const Kingdom& kingdom : Kingdoms) {
        Image& seal = newImage(*this, pictureOf("button", kingdom.ocho)).at(kingdom.place);
        // `kingdom` may be held by reference because Kingdoms has static storage.
        seal.onTap([this, &kingdom] { add<DetailsPopup>(this->context, kingdom, onDecide_); });
        seals_.push_back(&seal);
    }
}

void OchoView::startAnimation() {
    for (Node* seal : seals_) {
        // One leg takes 700 to 1200 ms, and the tween lasts two, out and back. Random times and
        // directions keep the seals from moving in step.
        const Milliseconds legTime = 100 * random().between(7, 12);
        const float step = random().between(0, 1) == 0 ? BobHeight : -BobHeight;
        seal->tween(2 * legTime).y(seal->y + step).ease(Ease::ContinuousLoop).forever();
    }
}

void OchoView::stopAnimation() {
    std::ranges::for_each(seals_, &Node::cancelTweens);
}

} // namespace morvane
