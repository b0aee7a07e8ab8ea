#pragma once

#include "platform/audio/mixer.hpp"
#include "platform/display/scene_manager.hpp"

namespace morvane {

class OchoView;
struct Context;

// The screen on which the player chooses the dynasty of a run. The battle screen follows the choice.
class SelectOchoScene final : public Scene {
public:
    static constexpr std::string_view name = "scenes/select_ocho";

    SelectOchoScene(Group& parent, const Context& context);

    void show(Phase phase) override;
    void hide(Phase phase) override;

    // Of the rebirth that led here, for the battle screen to fly in.
    std::optional<double> jewels;

private:
    const Context& context_;
    OchoView& view_;
    Task joining_;
    Channel music_ = NoChannel;
};

} // namespace morvane
