#pragma once

#include "platform/services/device.hpp"

namespace morvane {

class Window;

// A Linux desktop as the device.
class DesktopDevice final : public Device {
public:
    explicit DesktopDevice(const Window& window) : window_(window) {}

    DeviceFacts facts() const override;
    std::size_t memoryInUse() const override;

    void setIdleTimer(bool isOn) override;
    // A window has no status bar over it.
    void setStatusBarHidden(bool) override {}

private:
    const Window& window_;
};

} // namespace morvane
