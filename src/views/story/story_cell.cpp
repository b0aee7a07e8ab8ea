/*
 * Lays out one story line in its frame and shows by its tint whether it is being spoken. The tint
 * is apart from `alpha`, so the cell can be dimmed while it still fades in. The voice is kept from
 * the constructor until `toWhite` plays it.
 */
#include "views/story/story_cell.hpp"

#include "models/busho.hpp"
#include "views/story/speaker.hpp"
#include "views/ui/label.hpp"

namespace morvane {

namespace {

constexpr float SpeakerX = 150;
constexpr float FaceHeight = 1200.0F / 13;

} // namespace

StoryCellView::StoryCellView(Group& parent, const Context& context, const std::string& speaker,
                             const Ikusaba::Message& line)
    : View(parent, context), voice_(line.voice) {
    newImage(*this, "velkor_story/comment_frame.png").at(CENTER_X, 100);
    newImage(*this, "velkor_story/icon.png").sized(200, 200).at(SpeakerX, -30);
    newSpeakerFace(*this, speaker, FaceHeight, "velkor_story/mask.png").at(SpeakerX, -42);
    newLabel(*this, Busho::getDisplayName(speaker),
             {.size = 40, .fill = Fill::Yellow2, .face = Face::Brush, .maxWidth = 140})
        .at(SpeakerX, 30);
    // Anchored at its top edge, so that a longer line grows downwards from 80.
    newLabel(*this, line.message, {.size = 28, .width = 430}).at(CENTER_X, 80).anchored(0.5F, 0);
    faded(0).tween(300).alpha(1);
    toBlack();
}

void StoryCellView::toBlack() {
    tint = Color::gray(100.0F / 255);
}

void StoryCellView::toWhite() {
    tint = White;
    if (voice_)
        play(*voice_);
}

} // namespace morvane
