#pragma once

#include <string>

namespace morvane {

inline constexpr float W = 640;
inline constexpr float H = 1136;
inline constexpr float CENTER_X = W / 2;
inline constexpr float CENTER_Y = H / 2;
inline constexpr float HitTestAlpha = 0;

inline constexpr int AppVer = 1;
inline constexpr int app_ver = AppVer;
inline constexpr const char* project_name = "morvane";

inline const std::string ResouceDir = "res/";
inline const std::string ImagesDir = ResouceDir + "images/";
inline const std::string SpritesDir = ResouceDir + "sprites/";
inline const std::string ParticlesDir = ResouceDir + "particles/";
inline const std::string AudiosDir = ResouceDir + "audios/";
inline const std::string JsonDir = ResouceDir + "json/";
inline const std::string SpineDir = ResouceDir + "spine/";

inline constexpr const char* DefaultFont = "DFPLeiSho-SB.ttf";
inline constexpr const char* FUDEMOJI = "KswGyosho.ttf";

inline constexpr int ReservedAudioChannels = 21;
inline constexpr bool HideStatusBar = true;
inline constexpr bool PrintMemoryUsage = true;
inline constexpr bool PrintDamageInfo = false;

// What the outside services know the game by. None is built in.
struct ServiceKeys {
    std::string one_signal_application_key;
    std::string google_product_number;
    std::string analyticsKey;
    std::string analyticsKeyIos;
    // For a video network whose ad entry carries no id.
    std::string applovinSdkKey;
    std::string unityadsGameId;
    std::string vungleAppId;
    std::string vungleAppIdAndroid;
    // The ad-wall network's pages are recognised by it.
    std::string adWallHost;
    // A bonus code that shows that the way from a URL to the game works.
    std::string testCode;
};

// The settings that the command line and the config file decide. They are fixed before the game starts.
struct Config {
    bool isDebug = false;
    bool SkipTutorial = false;
    bool apiDebug = false;
    bool isSimulator = false;
    std::string platformName;
    std::string DeviceId;
    // Scheme, host and port of the app server; empty when the game is to open no connection.
    std::string server;
    ServiceKeys keys;

    bool isIos() const { return platformName == "iPhone OS" || platformName == "iOS"; }
    bool isAndroid() const { return platformName == "Android"; }
    bool DisplayGrid() const { return isSimulator; }
    std::string UrlBase() const { return server + (apiDebug ? "/side/debug/morvane/" : "/side/morvane/"); }
};

} // namespace morvane
