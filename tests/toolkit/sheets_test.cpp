/*
 * Looks up frames in the game's real sheets and multipacks through blank graphics, so names and
 * coordinates are tested but no pixels. A frame that cannot be found does not throw; it is noted
 * in files.missing(). Most checks therefore ask for everything first and expect that set to be
 * empty at the end.
 */
#include "libraries/display/tp_multipack.hpp"
#include "support/display_test.hpp"
#include "support/recording_canvas.hpp"

namespace morvane {
namespace {

using ::testing::IsEmpty;

using SheetsTest = testing::DisplayTest;

TEST_F(SheetsTest, EveryDescriptorAgreesWithItsBakedSheet) {
    // The number is how many frame names the baked sheet holds, so it changes with the sheet.
    const std::pair<const SheetDescriptor*, std::size_t> frameCounts[] = {
        {&boxes_image_config, 4},         {&busho_icon_image_config, 31},
        {&busho_skills_config, 18},       {&cut_in_for_mask_config, 30},
        {&equipments_config, 39},         {&item_icon_config, 9},
        {&jingi_icons_image_config, 26},  {&killer_tech_button_config, 5},
        {&slash_effect_image_config, 20}, {&kt1_effect_config, 7},
        {&tap_effect_image_config, 4},    {&dust_image_config, 3},
        {&pegion_image_config, 2},        {&houou_image_config, 2},
        {&special_image_config, 2},       {&zakos, 67},
        {&tab_icon_character_config, 10},
    };
    // The frames themselves are dropped: asking is enough to have an unknown name noted as
    // missing.
    const auto takeFrames = [&](const SheetDescriptor& descriptor, const std::vector<Sequence>& sequences) {
        for (const Sequence& sequence : sequences) {
            for (const std::string& name : sequence.frames)
                descriptor.frame(display, name);
        }
    };
    for (const auto& [descriptor, count] : frameCounts) {
        EXPECT_EQ(descriptor->SHEET(display).names().size(), count) << descriptor->image;
        takeFrames(*descriptor, descriptor->SEQUENCE_INFO);
    }
    // The soldiers' sequences depend on their kind, so they are asked for here on top of the
    // descriptor's own list.
    for (int kind = 1; kind <= SoldierDescriptor::KindCount; ++kind)
        takeFrames(zakos, SoldierDescriptor::getSequenceInfo(kind));
    for (int piece = 1; piece <= SoldierDescriptor::DebrisCount; ++piece)
        zakos.debris(display, piece);
    for (const auto* bar :
         {&fighter_hp_bar_image_config, &hp_bar_config, &overwhelm_rate_bar_config, &mp_bar_config})
        bar->addBar(root, {200, 20}, 10);
    EXPECT_THAT(files.missing(), IsEmpty());
}

// A bar finds its fill under the three names of the slices, even where one piece serves all three.
TEST_F(SheetsTest, EveryBarFillsFromTheFramesNamedForItsLeftMiddleAndRight) {
    const char* const fillSlices[] = {"inner_left", "inner_middle", "inner_right"};
    for (const BarDescriptor* descriptor :
         {&fighter_hp_bar_image_config, &hp_bar_config, &overwhelm_rate_bar_config}) {
        // Half full, so that there is a fill to draw. The bars of earlier rounds stay under root,
        // but the newest is drawn over them.
        descriptor->addBar(root, {200, 20}, 10).setProgress(0.5);
        const auto quads = testing::drawQuads(display);
        ASSERT_GE(quads.size(), 3U);
        for (std::size_t slice = 0; slice < 3; ++slice) {
            // Quads come back to front, and a bar draws its fill last: the final three are the
            // left, middle and right of the newest bar. With 9 quads these are 6, 7 and 8.
            const Point drawn = quads[quads.size() - 3 + slice].uv.center();
            const Point stored = descriptor->frame(display, fillSlices[slice]).uv.center();
            EXPECT_NEAR(drawn.x, stored.x, 1e-6) << descriptor->image << " " << fillSlices[slice];
            EXPECT_NEAR(drawn.y, stored.y, 1e-6) << descriptor->image << " " << fillSlices[slice];
        }
    }
    EXPECT_THAT(files.missing(), IsEmpty());
}

TEST_F(SheetsTest, AMultipackFindsAFrameOnAnyPageOfItsOwnSetOnly) {
    const Multipack big(display, bosses);
    const Multipack small(display, {"bosses/", "s_bosses-"});
    EXPECT_TRUE(big.frame("ゴリラボス1-歩き1").texture);
    EXPECT_TRUE(big.frame("龍人ボス2-背後パーツ").texture);
    // The second name must be on the very page that was found through the first, not just
    // somewhere in the set.
    EXPECT_TRUE(small.sheetOf("馬3-歩き1").has("馬3-消える時"));
    EXPECT_EQ(Multipack(display, cut_in).frame("関羽").size.width, 640);
    // Must come before the deliberate miss below, so that the one missing file counted at the end
    // can only be from that.
    EXPECT_THAT(files.missing(), IsEmpty());

    // The small set has this frame, as seen above, but the big one must not reach into it: it
    // gives a frame without a texture.
    EXPECT_FALSE(big.frame("馬3-歩き1").texture);
    EXPECT_EQ(files.missing().size(), 1U);
}

TEST_F(SheetsTest, AMultipackLoadsOnlyThePictureThatIsAskedFor) {
    struct CountingGraphics : testing::BlankGraphics {
        std::shared_ptr<Texture> decode(std::string_view file) override {
            ++decoded;
            return BlankGraphics::decode(file);
        }
        int decoded = 0;
    } counting;
    // The fixture's display is bound to its own graphics, so this needs another. It is declared
    // after the graphics that it refers to and so goes before them.
    Display counted{clock, random, files, counting, {640, 1136}};
    const Multipack banners(counted, cut_in);
    // Building the multipack may read the descriptions of its pages but no picture; the first
    // frame asked for then loads one.
    EXPECT_EQ(counting.decoded, 0);
    banners.frame("許チョ");
    EXPECT_EQ(counting.decoded, 1);
}

} // namespace
} // namespace morvane
