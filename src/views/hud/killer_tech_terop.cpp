/*
 * Slides a small plate with a technique's name in from the side, holds it for three seconds and
 * slides it out again.
 */
#include "views/hud/killer_tech_terop.hpp"

#include "config/config.hpp"
#include "models/killer_tech.hpp"
#include "platform/display/shape.hpp"
#include "views/ui/label.hpp"

namespace morvane {
namespace {

constexpr float OffScreenX = W + 100;
constexpr Size Plate{150, 30};

} // namespace

KillerTechTeropView::KillerTechTeropView(Group& parent, const Context& context, const KillerTech& killerTech,
                                         Occasion occasion)
    : View(parent, context) {
    // Gives each technique its own row: id 0 lies at 0, id 3 at -105. Rows are 35 apart and plates
    // 30 tall, so several can show without touching.
    const Point place{250, -35 * static_cast<float>(killerTech.id)};
    const bool isUsed = occasion == Occasion::Used;
    add<Rectangle>(Plate.width, Plate.height, Black).at(place);
    newLabel(*this, tr(killerTech.name) + (isUsed ? "" : tr(" 延長")),
             {.size = isUsed ? 25.0F : 20.0F, .maxWidth = Plate.width - 14})
        .at(place);
    run(slide());
}

Script KillerTechTeropView::slide() {
    // Moves the whole view, so the plate and its label keep their place within it.
    x = OffScreenX;
    co_await tween(500).x(CENTER_X);
    co_await wait(3000);
    // Not awaited: the script ends here, and the tween itself removes the view.
    tween(300).x(OffScreenX).thenRemove();
}

} // namespace morvane
