/*
 * Walks a table of small loaders, one per frame, after a short delay. Each loader adds a node to
 * this invisible view, which keeps what it loaded in use for as long as the view lives.
 */
#include "views/effects/preloads.hpp"

#include "config/sheets/sheets.hpp"
#include "libraries/display/emitter.hpp"
#include "libraries/spine/spine_helper.hpp"
#include "platform/display/image.hpp"
#include "platform/display/particles/emitter.hpp"

namespace morvane {

namespace {

// Past the first frames, whose own pictures go first.
constexpr Milliseconds LoadingDelay = 500;

// Creating the emitter loads its file and picture; stopping it at once keeps it from spending
// frames on particles nobody sees.
void holdParticles(Group& holder, const char* file) {
    newEmitterFromJsonFile(holder, file).stop();
}

// Lambdas without captures, so each converts to the plain function pointer Piece. A new entry
// needs no other change, as the end is measured from the table.
constexpr PreloadsView::Piece Pieces[] = {
    // The techniques.
    [](Group& holder) { holder.add<Image>(kt1_effect_config.frame(holder.display(), "竜巻本体")); },
    [](Group& holder) { holdParticles(holder, "moukou.json"); },
    [](Group& holder) { holdParticles(holder, "tomi.json"); },
    [](Group& holder) { holdParticles(holder, "gourei.json"); },
    [](Group& holder) { loadSkeleton(holder, {.family = "light", .animation = "light"}); },
    [](Group& holder) { holdParticles(holder, "iyashi.json"); },
    // The items.
    [](Group& holder) { newImage(holder, "open/lighting1_blue.png"); },
    [](Group& holder) { newImage(holder, "open/lighting1_red.png"); },
    [](Group& holder) { newImage(holder, "open/lighting1_green.png"); },
    [](Group& holder) { newImage(holder, "open/lighting2.png"); },
    [](Group& holder) { holdParticles(holder, "mp_recover.json"); },
    [](Group& holder) { newImage(holder, "bonus_box_large.png"); },
    [](Group& holder) { pegion_image_config.addSprite(holder); },
    // A boss, a milestone, and a crystal button that the player can no longer afford.
    [](Group& holder) { newImage(holder, "open/lighting1_perple.png"); },
    [](Group& holder) { newImage(holder, "achievement/achievement_icon.png"); },
    [](Group& holder) { newImage(holder, "tab/gray_button_frame.png"); },
};

} // namespace

PreloadsView::PreloadsView(Group& parent, const Context& context) : View(parent, context) {
    // Set on the view, so it hides every piece and no loader has to.
    isVisible = false;
    after(LoadingDelay, [this] {
        loading_ = everyFrame([this](Milliseconds) {
            Pieces[loaded_++](*this);
            // loaded_ is the index of the next piece. After the sixteenth it equals the table's
            // size, and without the cancel the next frame would read past the end.
            if (loaded_ == std::size(Pieces))
                loading_.cancel();
        });
    });
}

} // namespace morvane
