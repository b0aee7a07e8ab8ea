#pragma once

namespace morvane {

class Analytics;
class GameClock;
class ModelHelper;
class Print;
class Random;
class WallClock;
class Worker;

// All that the rules need from outside. Each service outlives the models it is given to.
struct ModelServices {
    GameClock& clock;
    const WallClock& wallClock;
    Random& random;
    ModelHelper& modelHelper;
    Analytics& analytics;
    const Print& print;
    Worker& worker;
};

} // namespace morvane
