#pragma once

#include "libraries/model_helper.hpp"
#include "models/fighter.hpp"
#include "models/notifier.hpp"
#include "models/offline_recorder.hpp"
#include "models/review.hpp"
#include "models/setting.hpp"
#include "models/share.hpp"

namespace morvane {

struct Platform;

// Everything that the player keeps from one run to the next, restored from files that are already migrated.
// It also settles the time between runs: the game goes away at a suspend or an exit, and comes back at a
// start or a resume.
class Progress {
public:
    Progress(const Platform& platform, const ModelServices& services);

    void goAway();
    void comeBack();
    // Announces what the generals gathered in the time away. Call it only while a screen listens.
    void offerOfflineEarnings();

    Share share;
    Review review;
    Setting setting;
    Fighter fighter;

private:
    const WallClock& wallClock_;
    OfflineRecorder offlineRecorder_;
    Notifier notifier_;
};

} // namespace morvane
