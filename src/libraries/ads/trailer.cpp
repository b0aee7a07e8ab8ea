/*
 * Plays a full-screen sequence of three dynasty scenes under a title, a progress bar and a
 * countdown, and tells the listener how it ended. The constructor builds the fixed parts and then
 * starts play(), which adds one scene after another to stage_. Escape and the close icon report
 * false, while running to the end reports true. The bar, the caption and the scenes all take their
 * timing from SceneTime and the number of dynasties, so they finish together.
 */
#include "libraries/ads/trailer.hpp"

#include "config/config.hpp"
#include "libraries/ads/ad_display.hpp"
#include "libraries/display/texts.hpp"
#include "libraries/display/tp_multipack.hpp"
#include "libraries/format.hpp"
#include "platform/display/display.hpp"
#include "platform/display/image.hpp"
#include "platform/display/shape.hpp"

#include <cmath>

namespace morvane {

namespace {

// The id completes the file name of the court picture ("gi" gives up_part_gi.png), and the
// generals are frame names in the cut_in pack.
struct Dynasty {
    const char* id;
    const char* motto;
    Color glow;
    std::array<const char*, 2> generals;
};

constexpr Dynasty Dynasties[] = {
    {"gi", "覇道を征け", Color::bytes(28, 56, 128), {"曹操", "夏侯惇"}},
    {"go", "江東に吼えよ", Color::bytes(140, 30, 22), {"孫権", "周瑜"}},
    {"shoku", "仁義を貫け", Color::bytes(20, 96, 56), {"関羽", "諸葛亮"}},
};

constexpr Milliseconds SceneTime = 1650;
// Three scenes of 1650 ms make 4950 ms; a further dynasty lengthens the bar and the countdown too.
constexpr Milliseconds Length = SceneTime * std::size(Dynasties);
constexpr Milliseconds CutTime = 250;
constexpr Color Gold = Color::bytes(217, 169, 63);
constexpr Color Paper = Color::bytes(250, 241, 220);

Text& addBrushText(Group& parent, std::string text, float size) {
    return newBlackEmbossedText(
        parent, std::move(text),
        {.font = FUDEMOJI, .fontSize = size, .gradation = ImagesDir + "gradient/yellow1.jpg"});
}

} // namespace

Trailer::Trailer(Group& parent, bool hasReward, Listener onEnd) : Group(parent), onEnd_(std::move(onEnd)) {
    createBlackFilter(*this);
    // The stage goes in before the title, countdown and icon, so that scenes added to it later
    // stay beneath them.
    stage_ = add<Group>();
    addTitle();
    addCountdown(hasReward);
    newCloseIcon(*this, [this] { onEnd_(false); }).at(W - 56, 64);
    keep(display().input().onKey([this](Key key) {
        if (key == Key::Escape)
            onEnd_(false);
        return true;
    }));
    run(play());
}

void Trailer::addTitle() {
    add<Image>(ImagesDir + "icon.png").sized(84, 84).at(66, 64);
    newBlackEmbossedText(*this, "Morvane", {.font = DefaultFont, .fontSize = 42, .color = Paper})
        .at(122, 48)
        .anchored(0, 0.5F);
    newBlackEmbossedText(*this, "三国志 放置バトル", {.font = DefaultFont, .fontSize = 22, .color = Gold})
        .at(124, 88)
        .anchored(0, 0.5F);
}

void Trailer::addCountdown(bool hasReward) {
    constexpr Size Bar{520, 10};
    constexpr Point BarStart{(W - Bar.width) / 2, H - 44};
    add<Rectangle>(Bar.width, Bar.height, Color::gray(1, 0.2F)).rounded(5).at(BarStart).anchored(0, 0.5F);
    // Starts as wide as it is high, 10 by 10, so that its rounded ends fit, and grows rightwards
    // from its left edge.
    Rectangle& progress =
        add<Rectangle>(Bar.height, Bar.height, Gold).rounded(5).at(BarStart).anchored(0, 0.5F);
    progress.tween(Length).property(progress.extent.width, Bar.width);

    Text& caption = newBlackEmbossedText(*this, "", {.font = DefaultFont, .fontSize = 28, .color = Paper});
    caption.at(CENTER_X, H - 84);
    const auto count = [this, &caption, hasReward, end = display().clock().now() + Length](Milliseconds) {
        // Rounds up: 4950 ms left reads 5, and 0 appears only once no time is left.
        const double seconds = std::ceil((end - display().clock().now()) / 1000);
        caption.setText(formatText(hasReward ? "報酬まで あと%d秒" : "あと%d秒", seconds));
    };
    count(0);
    everyFrame(count);
}

Script Trailer::play() {
    for (std::size_t dynasty = 0; dynasty < std::size(Dynasties); ++dynasty) {
        Group& scene = stage_->add<Group>().faded(0);
        addScene(scene, dynasty);
        scene.tween(CutTime).alpha(1);
        co_await wait(SceneTime);
        // The old scene stays for another 250 ms while the next one fades in above it, so no gap
        // shows between them.
        scene.tween(CutTime).thenRemove();
    }
    onEnd_(true);
}

void Trailer::addScene(Group& scene, std::size_t dynasty) {
    const Dynasty& shown = Dynasties[dynasty];
    scene.add<Rectangle>(W, H / 2, Black).shaded(shown.glow).anchored(0, 0);
    scene.add<Rectangle>(W, H / 2, shown.glow).shaded(Black).at(0, H / 2).anchored(0, 0);

    Image& court = scene.add<Image>(ImagesDir + "select_ocho/up_part_" + shown.id + ".png").at(CENTER_X, 280);
    court.tween(SceneTime + CutTime).scale(1.07F);
    addBrushText(scene, shown.motto, 84)
        .at(CENTER_X, 496)
        .scaled(1.6F)
        .tween(350)
        .scale(1)
        .ease(Ease::OutBack);

    const Multipack banners(display(), cut_in);
    float side = 1;
    float top = 590;
    for (const char* general : shown.generals) {
        Image& banner = scene.add<Image>(banners.frame(general)).at(side * W, top).anchored(0, 0);
        // With a banner 120 high, the first slides in from the right after 50 ms, and the second,
        // at top 722, from the left after 182 ms.
        banner.tween(320).delay(top - 540).x(0).ease(Ease::OutCubic);
        top += banner.height() + 12;
        side = -side;
    }
}

} // namespace morvane
