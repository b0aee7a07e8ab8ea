#pragma once

#include "views/battlefield/scenery.hpp"

namespace morvane {

// The backdrop, music and touch surface of a battle, and the parent of everything that stands on the field.
// Its origin is the middle of the screen.
class BattleView : public Container {
public:
    BattleView(Group& parent, const Context& context, Fighter& fighter,
               Soundtrack soundtrack = Soundtrack::Scenery);

    void playBgm() { music_.play(); }
    void stopBgm() { music_.stop(); }
    void fadeOutBgm() { music_.fadeOut(); }
    void fadeInBgm() { music_.fadeIn(); }
    void switchOnIkusabaBgm() { music_.switchOnIkusaba(); }
    void switchOffIkusabaBgm() { music_.switchOffIkusaba(); }

    void changeTime() { scenery_.changeTime(); }
    // The new place's title card is shown in `stageInner`, a layer above this view.
    void changeBase(Group& stageInner);
    void changeGround() { scenery_.changeGround(); }

    // The light that opens a battlefield story. It calls back when it hangs over the field.
    void showIkusabaLights(Callback callback);

private:
    void touch(const Touch& touch);
    void showTapEffect(Point point);

    const Context& context_;
    Fighter& fighter_;
    SceneryView& scenery_;
    BattleMusic music_;
    std::optional<Milliseconds> previousTime_; // of the last slash of a swipe
};

} // namespace morvane
