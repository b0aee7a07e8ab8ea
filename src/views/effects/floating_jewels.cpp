/*
 * Runs one script that slides a panel in, lets a flight of jewels land on it and slides it out.
 */
#include "views/effects/floating_jewels.hpp"

#include "libraries/format.hpp"
#include "models/fighter.hpp"
#include "views/effects/reward_flight.hpp"
#include "views/ui/label.hpp"

namespace morvane {

namespace {

constexpr Point PanelPlace{225, -475};
constexpr float OffScreenX = PanelPlace.x + W / 2 + 100;

} // namespace

FloatingJewelsView::FloatingJewelsView(Group& parent, const Context& context, double jewels)
    : View(parent, context) {
    run(show(jewels));
}

Script FloatingJewelsView::show(double jewels) {
    Group& panel = add<Group>().at(OffScreenX, PanelPlace.y);
    newImage(panel, "tab/jingis/total_jewels.png");
    // Read once, before the flight, so the number does not climb as the jewels land.
    newLabel(panel, formatNumber(context.fighter.jewels), {.size = 20, .maxWidth = 100})
        .anchored(0, 0.5F)
        .at(-25, 0);
    co_await panel.tween(500).x(PanelPlace.x);

    const FlightPlan plan{
        .picture = "tab/jingis/jewel.png", .count = jewels, .target = PanelPlace - Point{50, 0}};
    // The flight's landing resumes the script, so the panel cannot leave early. The flight aims at
    // 225 - 50 = 175, left of the panel's centre.
    co_await until([&](Callback landed) { add<RewardFlight>(plan, std::move(landed)); });
    co_await panel.tween(500).delay(2000).x(OffScreenX);
    remove();
}

} // namespace morvane
