#pragma once

#include "platform/audio/mixer.hpp"

namespace morvane {

class AnalyticsService;
class Credentials;
class Device;
class Files;
class GameClock;
class Graphics;
class HttpClient;
class Reminders;
class UrlOpener;
class WallClock;
class Worker;
class Workers;

// Everything that the app needs of the machine. The game fills it from the desktop, the playtest driver with
// stand-ins, and a port with its own. All of it outlives the app.
struct Platform {
    GameClock& clock;
    const WallClock& wallClock;
    Files& files;
    Graphics& graphics;
    Device& device;
    UrlOpener& urlOpener;
    Reminders& reminders;
    AnalyticsService& analytics;
    HttpClient& http; // not used without a server
    Workers& workers;
    Worker& worker;
    Credentials& credentials;
    std::unique_ptr<Mixer> mixer; // null to play in silence
};

} // namespace morvane
