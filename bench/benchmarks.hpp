#pragma once

#include "measure.hpp"

namespace morvane {

void benchSprites(Scorecard& card);
void benchRules(Scorecard& card);
void benchFight(Scorecard& card);
void benchTabs(Scorecard& card);
void benchScrolling(Scorecard& card);
void benchLongPlay(Scorecard& card);
void benchSeeds(Scorecard& card);
void benchHostileServer(Scorecard& card);
// These two start the game itself, and need an X display that shows nothing else.
void benchLaunch(Scorecard& card);
void benchMinimised(Scorecard& card);
// On a session bus whose keyring and notification service never answer.
void benchSilentServices(Scorecard& card);
// Beside sound servers of its own, with the game's window on the X display.
void benchSoundServers(Scorecard& card);

} // namespace morvane
