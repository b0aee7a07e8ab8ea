/*
 * Fills a scrolling grid with an icon for each of the fighter's generals, and builds the page that
 * a collected one opens. A tap on a portrait leads to `showBusho`, which hides the grid behind a
 * page, and the page's replay button leads to `replay`. The tap handlers hold the generals by
 * reference, so `context.fighter.bushos` must not move or drop them while this view lives.
 */
#include "views/zukan/busho.hpp"

#include "config/sheets/sheets.hpp"
#include "libraries/display/tp_multipack.hpp"
#include "libraries/spine/spine_helper.hpp"
#include "models/fighter.hpp"
#include "platform/display/shape.hpp"
#include "platform/display/widgets/alerts.hpp"
#include "platform/display/widgets/scroll_view.hpp"
#include "views/battlefield/busho_skeletons.hpp"
#include "views/story/busho_open.hpp"
#include "views/story/cut_in_cell.hpp"
#include "views/ui/label.hpp"

namespace morvane {

namespace {

constexpr int Columns = 4;
constexpr float IconPitch = 130;
constexpr Point FirstIcon{125, 65};

void addFigure(Group& page, const Busho& busho) {
    const BushoSkeleton* row = findBushoSkeleton(busho.name);
    // A general with no row in the skeleton table still gets a page, just without the figure.
    if (!row)
        return;
    loadSkeleton(page, {.family = row->skeleton,
                        .position = {180, CENTER_Y + 100},
                        .scale = 0.3F,
                        .animation = row->animation,
                        .skin = row->skin})
        .show();
}

} // namespace

ZukanBushoView::ZukanBushoView(Group& parent, const Context& context) : ZukanTab(parent, context) {
    Group& grid = index.add<ScrollView>(IndexBox).content();
    int count = 0;
    for (const Busho& busho : context.fighter.bushos) {
        // The grid fills row by row. The sixth general has a count of 5, so row 1 and column 1,
        // and its icon goes to (125 + 130, 65 + 130) = (255, 195).
        const auto [row, column] = std::div(count++, Columns);
        addIcon(grid, busho)
            .at(FirstIcon + Point{static_cast<float>(column), static_cast<float>(row)} * IconPitch);
    }
}

void ZukanBushoView::showBusho(const Busho& busho) {
    Group& page = openPage("zukan/busho.jpg");
    page.add<Image>(Multipack(display(), cut_in).frame(busho.name))
        .at(CENTER_X, 338)
        .setMask(ImagesDir + "zukan/mask.png");
    newLabel(page, tr(Busho::getDisplayName(busho.name)), {.size = 50, .face = Face::Brush})
        .at(CENTER_X, 485);

    Group& introduction = page.add<ScrollView>(Rect::at({0, CENTER_Y + 160}, {W, 300})).content();
    // Starting at 105 and W - 210 wide, the text keeps a margin of 105 on both sides.
    newLabel(introduction, tr(busho.introduction), {.size = 26, .width = W - 210}).at(105, 0).anchored(0, 0);

    addFigure(page, busho);
    addReplayButton(page, {W - 210, CENTER_Y + 60}, {240, 100}).onTap([this, &busho] { replay(busho); });
}

Image& ZukanBushoView::addIcon(Group& grid, const Busho& busho) {
    if (!busho.isCollected) {
        Image& unknown = newImage(grid, "tab/levelup/not_release_busho.jpg");
        unknown.onTap([this] { context.alerts.show({.message = tr("未解放の武将です")}); });
        return unknown;
    }
    Image& portrait = grid.add<Image>(busho_icon_image_config.frame(display(), busho.name));
    portrait.onTap([this, &busho] { showBusho(busho); });
    return portrait;
}

void ZukanBushoView::replay(const Busho& busho) {
    // Added to the tab and not to the page, so the replay is a later child than the page it
    // covers.
    add<BushoOpenView>(context, busho, Callback(),
                       [this, &busho] { showEntranceLine(display(), context, busho); });
}

} // namespace morvane
