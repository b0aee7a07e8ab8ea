#include "scenes/select_ocho.hpp"

#include "models/fighter.hpp"
#include "views/navigator.hpp"
#include "views/popups/ocho_view.hpp"

namespace morvane {

SelectOchoScene::SelectOchoScene(Group& parent, const Context& context)
    : Scene(parent), context_(context),
      view_(add<OchoView>(context, [&context](Ocho ocho) { context.fighter.joinOcho(ocho); })) {}

void SelectOchoScene::show(Phase phase) {
    if (phase == Phase::Will) {
        joining_ = keep(context_.fighter.addEventListener<FighterJoinOcho>([this] {
            // The end of the first battle and the dynasty are kept at once: a crash before the next
            // save would otherwise send the player through them again.
            context_.fighter.save();
            context_.navigator.gotoGame(context_.fighter.tenseiCount, jewels);
        }));
        return;
    }
    view_.startAnimation();
    Audio& audio = context_.audio;
    music_ = audio.play(audio.load(AudiosDir + "oucho.mp3"), {.isLooping = true, .volume = 0.4F});
}

void SelectOchoScene::hide(Phase phase) {
    if (phase == Phase::Did) {
        joining_.cancel();
        return;
    }
    view_.stopAnimation();
    context_.audio.stop(music_);
}

} // namespace morvane
