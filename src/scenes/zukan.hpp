#pragma once

#include "platform/display/scene_manager.hpp"

namespace morvane {

class Busho;
struct Context;

// The overlay of the encyclopedia, which explains itself the first time it is opened.
class ZukanScene final : public Scene {
public:
    static constexpr std::string_view name = "scenes/zukan";

    // Opens on that general's page, if one is given.
    ZukanScene(Group& parent, const Context& context, const Busho* busho);
};

} // namespace morvane
