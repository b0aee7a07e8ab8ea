/*
 * Composes the backdrop from bands of pictures and lets time of day, base and ground change
 * separately. Base and ground each pair a picture with a wash; the time chooses the wash's
 * picture, while the drawn landmark or ground chooses its mask. The constructor runs all the
 * changes once, because the bands start without a picture and `base()` has nothing to return
 * before a base is drawn.
 */
#include "views/battlefield/scenery.hpp"

#include "platform/core/random.hpp"

namespace morvane {

namespace {

// Tops and heights are measured from the top of the screen. The base ends at 280 and the ground
// begins at 152, so they overlap by 128.
constexpr float BaseHeight = 280;
constexpr float GroundTop = 152;
constexpr float GroundHeight = 478;
constexpr float TabBarHeight = 80;

// `base_` points into this table, which lives as long as the program, so the pointer stays good
// after the draw.
constexpr SceneryBase BASES[] = {
    {"1", "山奥にそびえる古城", Track::Village},
    {"2", "大峡谷", Track::Village},
    {"3", "兵士の船着き場", Track::Grandeur},
    {"4", "祀られし岩門", Track::Flute},
    {"5", "桜舞う道", Track::Silent},
    {"6", "荒れ果てた戦場", Track::Grandeur},
    {"7", "朱の城門", Track::Powerful},
    {"8", "忘れられた清流", Track::Flute},
    {"9", "失われた村", Track::Powerful},
    {"10", "竹林の間", Track::Silent, false},
    {"11", "不屈の鉄門", Track::Powerful},
    {"12", "湖に浮かぶ城", Track::Powerful},
};

struct Ground {
    const char* id;
    const char* mask;
};

constexpr Ground GROUNDS[] = {
    {"1", "1-mask"}, {"2", "2-mask"}, {"3", "mask"}, {"4", "4-mask"}, {"5", "mask"}};

// In the order of `TimeOfDay`.
constexpr std::array TIMES{"daytime", "evening", "night"};
constexpr int TimeCount = TIMES.size();

Image& addBand(Group& parent, float top, float height) {
    // Turns a top edge into a centre measured from the middle of the screen: the ground lies at
    // 152 + 239 - CENTER_Y.
    return parent.add<Image>(Frame()).sized(W, height).at(0, top + height / 2 - CENTER_Y);
}

} // namespace

SceneryView::SceneryView(Group& parent, const Context& context)
    : View(parent, context), time_(static_cast<TimeOfDay>(random().between(0, TimeCount - 1))),
      sky_(addBand(*this, 0, BaseHeight)), clouds_(newImage(*this, "background/effect/mock.png")),
      baseLayer_(addLayer("base", 0, BaseHeight)), groundLayer_(addLayer("ground", GroundTop, GroundHeight)) {
    // Crosses from the right edge to two screen widths left of the centre in 20 seconds, over and
    // over.
    clouds_.anchored(0, 0).at(W, -CENTER_Y).tween(20'000).x(-2 * W).forever();
    newImage(*this, "battle_bottom.png").anchored(0.5F, 1).at(0, CENTER_Y - TabBarHeight);
    showTime();
    changeBase();
    changeGround();
}

void SceneryView::changeTime() {
    // Wraps from night back to daytime: (2 + 1) % 3 is 0.
    time_ = static_cast<TimeOfDay>((static_cast<int>(time_) + 1) % TimeCount);
    showTime();
}

void SceneryView::changeBase() {
    base_ = &random().pick(BASES);
    show(baseLayer_, base_->id, base_->hasMask ? base_->id + std::string("-mask") : "");
}

void SceneryView::changeGround() {
    const Ground& ground = random().pick(GROUNDS);
    show(groundLayer_, ground.id, ground.mask);
}

SceneryView::Layer SceneryView::addLayer(const std::string& name, float top, float height) {
    // Braces evaluate from left to right, so the picture is added before the wash that covers the
    // same area.
    return {ImagesDir + "background/" + name + "/", addBand(*this, top, height), addBand(*this, top, height)};
}

void SceneryView::showTime() {
    const std::string file = TIMES[static_cast<std::size_t>(time_)] + std::string(".png");
    sky_.setPicture(ImagesDir + "background/sky/" + file);
    for (const Layer* layer : {&baseLayer_, &groundLayer_}) {
        // Daytime has no wash, so its picture is left alone; at evening the file is
        // "gradation-evening.png" in the layer's own folder.
        layer->wash.isVisible = time_ != TimeOfDay::Daytime;
        if (layer->wash.isVisible)
            layer->wash.setPicture(layer->folder + "gradation-" + file);
    }
}

void SceneryView::show(const Layer& layer, const std::string& picture, const std::string& mask) {
    layer.picture.setPicture(layer.folder + picture + ".png");
    layer.wash.setMask(mask.empty() ? "" : layer.folder + mask + ".png");
}

} // namespace morvane
