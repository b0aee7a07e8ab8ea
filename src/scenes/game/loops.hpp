#pragma once

namespace morvane {

class Fighter;
struct GameViews;

// What keeps a battle going by itself: the generals' strikes, the spawners, MP recovery, and the motion of
// the hero and the back row. The screen runs them while it is shown, except during a story.
void startLoops(Fighter& fighter, const GameViews& views, bool hasUnlockedBusho = false);
void stopLoops(Fighter& fighter, const GameViews& views);

void stopSpawners(Fighter& fighter);

} // namespace morvane
