#pragma once

#include <cstddef>
#include <string>

namespace morvane {

struct DeviceFacts {
    std::string platformName;
    // The same at every start on one device, and of no use to any other program.
    std::string id;
    // Of the locale, as in "ja".
    std::string language;
    std::string model;
    std::string osVersion;
    int pixelHeight = 0;
};

// The machine that the game runs on, and the switches that it offers.
class Device {
public:
    virtual ~Device() = default;

    virtual DeviceFacts facts() const = 0;
    virtual std::size_t memoryInUse() const = 0;

    // While it is off the screen neither dims nor locks.
    virtual void setIdleTimer(bool isOn) = 0;
    virtual void setStatusBarHidden(bool isHidden) = 0;
};

} // namespace morvane
