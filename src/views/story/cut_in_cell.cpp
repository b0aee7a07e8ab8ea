/*
 * Builds a speech panel that runs its own life as a script. The constructor lays out the pictures
 * and starts `show`, which waits its turn, plays the cry and fades in; a cell that is not to stay
 * then goes through `hide`, which removes it. Two functions at the end make silent cells, one that
 * stays and one that goes.
 */
#include "views/story/cut_in_cell.hpp"

#include "config/sheets/sheets.hpp"
#include "models/fighter.hpp"
#include "views/story/speaker.hpp"
#include "views/ui/label.hpp"

namespace morvane {

namespace {

constexpr Point FramePlace{CENTER_X, 100};
constexpr Milliseconds CellInterval = 1800;
constexpr Milliseconds ReadingTime = 3000;
const std::string Popup = "cut_in/popup.png";
const std::string FaceMask = "cut_in/mask.png";

} // namespace

CutInCellView::CutInCellView(Group& parent, const Context& context, const TalkLine& line,
                             CutInOptions options)
    : View(parent, context), words_(add<Group>().at(FramePlace)) {
    newImage(*this, Popup).at(FramePlace);
    newSpeakerFace(*this, line.name, 76, FaceMask).at(FramePlace + Point{-182, -47});
    newLabel(words_, Busho::getDisplayName(line.name), {30, Fill::Silver1}).at(-30, -60);
    newLabel(words_, line.text, {.size = 28, .width = 400}).at(0, 25);
    // `words_` was added in the initializer list, before the frame and the face, and would
    // otherwise lie beneath them.
    words_.toFront();
    alpha = 0;
    run(show(line.name, options));
}

// The speaker is taken by value, for the script outlives the constructor's `line`, which
// `showEntranceLine` passes as a temporary.
Script CutInCellView::show(std::string speaker, CutInOptions options) {
    // Cell 2 starts at 3600 ms, just when cell 0 has had its 300 of fading in, 3000 of reading and
    // 300 of fading out.
    if (options.index > 0)
        co_await wait(CellInterval * options.index);
    const auto& bushos = context.fighter.bushos;
    // A speaker who is not among the fighter's generals gets the panel without a cry.
    if (const auto busho = std::ranges::find(bushos, speaker, &Busho::name);
        busho != bushos.end() && !options.isSilent)
        play(voiceOf(*busho, "ha"));
    co_await tween(300).alpha(1);
    if (options.isStaying)
        co_return;
    co_await wait(ReadingTime);
    co_await hide();
}

Script CutInCellView::hide() {
    words_.tween(100).alpha(0);
    co_await tween(300).alpha(0);
    remove();
}

std::vector<std::shared_ptr<Texture>> loadCutInPictures(Display& display) {
    Textures& textures = display.textures();
    return {textures.load(ImagesDir + Popup), textures.load(ImagesDir + FaceMask),
            cut_in_for_mask_config.SHEET(display).load()};
}

CutInCellView& newDialogueCell(Group& parent, const Context& context, const TalkLine& line) {
    auto& cell = parent.add<CutInCellView>(context, line, CutInOptions{.isStaying = true, .isSilent = true});
    cell.y = CENTER_Y - cell.height() / 2;
    return cell;
}

void showEntranceLine(Display& display, const Context& context, const Busho& busho) {
    display.top().add<CutInCellView>(context, TalkLine{busho.name, busho.appear},
                                     CutInOptions{.isSilent = true});
}

} // namespace morvane
