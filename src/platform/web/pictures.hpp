#pragma once

#include "platform/display/canvas.hpp"

#include <map>
#include <string>

namespace morvane {

// The pictures of one page or popup, which come from outside. A few bytes can claim gigabytes of pixels, so a
// picture is measured before it is decoded, and together they stay within a budget.
class Pictures {
public:
    explicit Pictures(Graphics& graphics) : graphics_(graphics) {}

    // Null if the file is no PNG or JPEG picture, or is too large. A name is decoded once.
    std::shared_ptr<Texture> add(const std::string& name, std::string_view file);
    std::shared_ptr<Texture> find(const std::string& name) const;
    // One of them is still to be handed to the device.
    bool isWaiting() const;

private:
    Graphics& graphics_;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
    std::uint64_t pixels_ = 0;
};

} // namespace morvane
