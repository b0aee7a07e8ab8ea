/*
 * Queues announcements and shows them one at a time from a single script, which builds the
 * banner's content, slides it in, holds it for two seconds, slides it out and empties it for the
 * next.
 */
#include "views/hud/upper_telop.hpp"

#include "config/config.hpp"
#include "platform/display/shape.hpp"
#include "views/ui/label.hpp"
#include "views/view.hpp"

namespace morvane {
namespace {

constexpr float BandHeight = 100;
// For an origin at mid-screen, this puts the band's centre 50 above the top edge, so the whole
// band is out of sight.
constexpr float ParkedY = -(H + BandHeight) / 2;
constexpr float IconSide = 80;
constexpr float Margin = 16;

} // namespace

UpperTelopView::UpperTelopView(Group& parent) : Group(parent) {
    at(0, ParkedY);
}

void UpperTelopView::show(Announcement announcement) {
    queue_.push_back(std::move(announcement));
    // A running script reaches the new entry by itself.
    if (!announcing_.isActive())
        announcing_ = run(announceAll());
}

Script UpperTelopView::announceAll() {
    for (; !queue_.empty(); queue_.pop_front()) {
        write(queue_.front());
        co_await tween(200).y(ParkedY + BandHeight);
        co_await wait(2000);
        co_await tween(100).y(ParkedY);
        removeChildren();
    }
}

void UpperTelopView::write(const Announcement& announcement) {
    add<Rectangle>(W, BandHeight, Color::gray(0, 0.88F));
    add<Rectangle>(W, 2, Color::bytes(217, 164, 65)).at(0, BandHeight / 2 - 1);

    float left = Margin - W / 2;
    if (!announcement.iconFilename.empty()) {
        newImage(*this, announcement.iconFilename).sized(IconSide, IconSide).at(left + IconSide / 2, 0);
        left += IconSide + Margin;
    }
    // What remains up to the right margin: W - 32 without an icon, W - 128 with one.
    const float width = W / 2 - Margin - left;
    newLabel(*this, announcement.title, {30, Fill::Yellow1, Face::Brush, width})
        .at(left, -22)
        .anchored(0, 0.5F);
    newLabel(*this, announcement.message, {.size = 22, .width = width}).at(left, 22).anchored(0, 0.5F);
}

} // namespace morvane
