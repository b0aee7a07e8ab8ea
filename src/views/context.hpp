#pragma once

#include "platform/core/signal.hpp"

namespace morvane {

class Ads;
class Alerts;
class Analytics;
class Audio;
class Fighter;
class Navigator;
class Print;
class Review;
class SceneManager;
class Setting;
class Share;
class Translation;
class UrlOpener;
class WallClock;
struct Config;
struct LifecycleEvent;
struct Web;

// What screens and views may reach, besides the clock, chance and files of their display. All of it outlives
// them.
struct Context {
    const Config& config;
    const Print& print;
    const WallClock& wallClock;
    const Translation& translation;
    Audio& audio;
    Alerts& alerts;
    Analytics& analytics;
    Ads& ads;
    const Web& web;
    UrlOpener& urlOpener;
    Signal<const LifecycleEvent&>& lifecycle;
    SceneManager& scenes;
    Navigator& navigator;

    // The saved game. A view that the tutorial screen shows too is handed its fighter instead.
    Fighter& fighter;
    Setting& setting;
    Share& share;
    Review& review;
};

} // namespace morvane
