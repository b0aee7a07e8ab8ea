/*
 * Bakes small recipes in a temporary folder and looks at the files and reports that come out. Each
 * test starts with a palette and two drawings that differ only in colour, writes a recipe and then
 * reads pixels or JSON back. Tests of staleness bake first, change one file and compare what
 * checking reports with what the next bake writes. The folder carries the state from one bake to
 * the next, so the order of the steps within a test matters.
 */
#include "baker.hpp"

#include <gmock/gmock.h>

#include <cstdlib>

namespace morvane::bake {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// A drawing whose part `block` covers x 10 to 30 and y 20 to 30 in a gradient called `paint`.
std::string blockDrawing(std::string_view color, std::string_view more = {}) {
    // The group moves its content by 500, yet the tests find the block at its own coordinates: a
    // part taken by its id drops the transform of its parent but keeps the inherited fill. The
    // text in `more` goes at the end, outside the group.
    return std::string(R"(<svg><linearGradient id="paint"><stop stop-color=")") + std::string(color) +
           R"-("/></linearGradient><g transform="translate(500)" fill="url(#paint)">
               <rect id="block" x="10" y="20" width="20" height="10"/></g>)-" +
           std::string(more) + "</svg>";
}

class BakerTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so it needs a string that can be written to, and the
        // root is set only afterwards.
        std::string folder = (fs::temp_directory_path() / "bake-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(folder.data()));
        root_ = folder;
        write("art/palette.svg",
              R"(<svg><linearGradient id="jade"><stop stop-color="#00ff00"/></linearGradient></svg>)");
        write("art/red.svg", blockDrawing("#ff0000"));
        write("art/blue.svg", blockDrawing("#0000ff"));
    }

    void TearDown() override { fs::remove_all(root_); }

    void write(const char* path, std::string_view text) { writeIfChanged(root_ / path, text); }
    bool exists(const char* path) const { return fs::exists(root_ / path); }
    Json readJson(const char* path) const { return Json::parse(readFile(root_ / path)); }

    // Without an argument the recipe of the previous call stays in place and is baked again.
    Report bake(std::string_view recipe = {}) {
        if (!recipe.empty())
            write("art/test.recipe.json", recipe);
        return run(false);
    }

    std::vector<std::string> check() { return run(true).problems; }

    // Returns premultiplied ARGB as cairo stores it. The file is painted with an offset of (-x,
    // -y) onto an image of one pixel, so the wanted pixel lands at (0, 0), and an indexed file is
    // converted on the way.
    std::uint32_t pixel(const char* path, int x, int y) const {
        Image image({1, 1});
        cairo_surface_t* file = cairo_image_surface_create_from_png((root_ / path).c_str());
        const Painter brush = image.painter();
        cairo_set_source_surface(brush.get(), file, -x, -y);
        cairo_paint(brush.get());
        cairo_surface_destroy(file);
        return image.row(0)[0];
    }

    // Expands to red.png and blue.png, each showing the block of the drawing of the same name.
    static constexpr std::string_view twoPictures =
        R"({"pictures": [{"each": ["red", "blue"], "as": "c", "do":
        {"path": "${c}.png", "size": [40, 40], "layers": "${c}.svg#block"}}]})";

private:
    // Makes a new Baker each time, as separate runs of the tool would.
    Report run(bool check) {
        Options options;
        options.root = root_;
        options.check = check;
        return Baker(options).run();
    }

    fs::path root_;
};

// Both drawings call their gradient `paint`, so the layers would take each other's colours if the
// ids were not kept apart. The block spans y 20 to 30 and each layer moves it down by 10 more, so
// the samples at 25, 35, 45 and 55 hit one layer each. The last one also shows that colours match
// whatever the case of their letters.
TEST_F(BakerTest, IdsAndRecolouringStayWithTheirLayer) {
    bake(R"({"pictures": [{"path": "a.png", "size": [40, 70], "layers": [
        "red.svg#block",
        {"part": "blue.svg#block", "at": [0, 10]},
        {"part": "red.svg#block", "at": [0, 20], "recolor": {"paint": "jade"}},
        {"part": "red.svg#block", "at": [0, 30], "recolor": {"#FF0000": "#ffffff"}}]}]})");
    EXPECT_EQ(pixel("res/a.png", 20, 25), 0xffff0000);
    EXPECT_EQ(pixel("res/a.png", 20, 35), 0xff0000ff);
    EXPECT_EQ(pixel("res/a.png", 20, 45), 0xff00ff00);
    EXPECT_EQ(pixel("res/a.png", 20, 55), 0xffffffff);
}

TEST_F(BakerTest, TrimmedFramesRememberTheirFullSize) {
    bake(R"({"sheets": [{"path": "s.png", "size": [40, 50], "frames": [
        {"name": "cut", "trim": true, "layers": "red.svg#block"}, {"name": "whole", "layers": "blue.svg#block"}]}]})");
    Json frames = readJson("res/s.json")["frames"];
    // The corner of the trimmed frame is already red; untrimmed, it would be transparent.
    EXPECT_EQ(pixel("res/s.png", frames[0]["x"], frames[0]["y"]), 0xffff0000);
    // Where the packer puts a frame is its own affair, so the positions are dropped before the
    // comparison.
    for (Json& frame : frames) {
        frame.erase("x");
        frame.erase("y");
    }
    EXPECT_EQ(frames, Json::parse(R"([{"name": "cut", "width": 20, "height": 10,
        "sourceX": 10, "sourceY": 20, "sourceWidth": 40, "sourceHeight": 50},
        {"name": "whole", "width": 40, "height": 50}])"));
}

// Two frames with two further names give four records: three share one rectangle and the last has
// another.
TEST_F(BakerTest, AFrameMayBeFoundUnderSeveralNamesButANameLeadsToOneFrame) {
    bake(R"({"sheets": [{"path": "s.png", "size": [40, 50], "frames": [
        {"name": "left", "alsoNamed": ["middle", "right"], "layers": "red.svg#block"},
        {"name": "back", "layers": "blue.svg#block"}]}]})");
    const Json frames = readJson("res/s.json")["frames"];
    ASSERT_EQ(frames.size(), 4U);
    for (std::size_t i = 0; i < 3; ++i) {
        // The parentheses keep the preprocessor from splitting the argument at the commas of the
        // array.
        EXPECT_EQ(frames[i]["name"], (std::array{"left", "middle", "right"}[i]));
        EXPECT_EQ(frames[i]["x"], frames[0]["x"]);
        EXPECT_EQ(frames[i]["y"], frames[0]["y"]);
    }
    EXPECT_NE(std::pair(frames[3]["x"], frames[3]["y"]), std::pair(frames[0]["x"], frames[0]["y"]));

    EXPECT_THAT(bake(R"({"sheets": [{"path": "s.png", "size": [40, 50], "frames": [
        {"name": "left", "alsoNamed": ["middle"], "layers": "red.svg#block"},
        {"name": "middle", "layers": "blue.svg#block"}]}]})")
                    .problems,
                ElementsAre(HasSubstr("another frame has this name")));
}

// The picture has four colours: red, blue, red at 40 percent, and transparent. A palette of 4
// holds them exactly. In a palette of 2, transparency keeps its entry and the rest must share the
// other, so red and blue become equal.
TEST_F(BakerTest, APaletteKeepsColoursWhileItHasRoomAndAlwaysKeepsTransparency) {
    bake(R"({"pictures": [{"each": [4, 2], "as": "n", "do":
        {"path": "${n}.png", "size": [40, 60], "colors": "${n}", "layers": ["red.svg#block",
            {"part": "blue.svg#block", "at": [0, 10]},
            {"part": "red.svg#block", "at": [0, 20], "opacity": 0.4}]}}]})");
    EXPECT_EQ(pixel("res/4.png", 20, 25), 0xffff0000);
    EXPECT_EQ(pixel("res/4.png", 20, 35), 0xff0000ff);
    // An opacity of 0.4 gives an alpha of 0.4 * 255 = 102, or 0x66, and the red is premultiplied
    // to the same value.
    EXPECT_EQ(pixel("res/4.png", 20, 45), 0x66660000);
    EXPECT_EQ(pixel("res/2.png", 20, 25), pixel("res/2.png", 20, 35));
    EXPECT_NE(pixel("res/2.png", 20, 25), 0);
    EXPECT_EQ(pixel("res/2.png", 0, 0), 0);
}

// Positions are multiplied by the data scale, and y points up from the origin.
TEST_F(BakerTest, SkeletonPartsLieOnTheirBonesWhereTheyWereDrawn) {
    bake(R"({"skeletons": [{"path": "k", "canvas": [-10, 0, 60, 60], "origin": [0, 50],
        "pixelScale": 0.5, "dataScale": 4,
        "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "pivot": [12, 20]}],
        "slots": [{"name": "hand", "bone": "arm"}],
        "skins": {"a": {"hand": "red.svg#block"}, "b": {"hand": {"attachments": {"open": "red.svg#block"}}}},
        "animations": {"wave": {"bones": {"arm": {"translate": [[0.5, 1, 2, "out"]]}}}}}]})");
    Json skeleton = readJson("res/k.json");
    // The pivot (12, 20) with the origin (0, 50) gives x = 12 * 4 = 48 and y = (50 - 20) * 4 =
    // 120.
    EXPECT_EQ(skeleton["bones"][1], Json::parse(R"({"name": "arm", "parent": "root", "x": 48, "y": 120})"));
    // The centre of the block is (20, 25), so relative to the pivot x is (20 - 12) * 4 = 32 and y
    // is (20 - 25) * 4 = -20. The pixel scale does not affect these numbers. Both skins use the
    // same drawing, so the second refers to the region of the first.
    EXPECT_EQ(
        skeleton["skins"]["b"]["hand"]["open"],
        Json::parse(R"({"region": "a/hand", "x": 32, "y": -20, "rotation": 0, "width": 80, "height": 40})"));
    // Translations are passed on as written, without the data scale.
    EXPECT_EQ(skeleton["animations"]["wave"]["bones"]["arm"]["translate"],
              Json::parse(R"([{"time": 0.5, "x": 1, "y": 2, "curve": "out"}])"));
}

TEST_F(BakerTest, OnlyWhatShowsAChangeGoesStale) {
    bake(twoPictures);
    // Neither the note nor the unused circle belongs to the block, so the composed markup stays
    // the same.
    write("art/red.svg", blockDrawing("#ff0000", R"(<!-- a note --><circle id="unused" r="5"/>)"));
    EXPECT_THAT(check(), IsEmpty());

    write("art/red.svg", blockDrawing("#aa0000"));
    EXPECT_THAT(check(), ElementsAre(HasSubstr("red.png")));
    EXPECT_THAT(bake().written, ElementsAre("red.png"));

    // The sources are unchanged here, so the check has to notice the altered output itself.
    write("res/blue.png", "retouched by hand");
    EXPECT_THAT(check(), ElementsAre(HasSubstr("blue.png")));
    EXPECT_THAT(bake().written, ElementsAre("blue.png"));
    EXPECT_THAT(check(), IsEmpty());
}

TEST_F(BakerTest, DroppedOutputsAreDeletedButNotMovedOnesOrThoseOfABrokenRecipe) {
    bake(twoPictures);
    // A recipe that cannot be read does not tell which outputs it still wants, so none are
    // removed.
    EXPECT_THAT(bake("{ broken").removed, IsEmpty());

    // Another recipe claims red.png before the first one drops it, so only blue.png is left
    // without an owner.
    write("art/other.recipe.json",
          R"({"pictures": [{"path": "red.png", "size": [9, 9], "layers": "red.svg"}]})");
    EXPECT_THAT(bake("{}").removed, ElementsAre("blue.png"));
    EXPECT_TRUE(exists("res/red.png"));
}

// Each case is the rest of a picture that already has a size. Some expect just the start of a
// message, leaving the wording after it open.
TEST_F(BakerTest, ErrorsNameTheRecipeAndTheKey) {
    const std::pair<std::string, const char*> cases[] = {
        {R"("path": "a.png", "layers": ["red.svg#nose"])",
         "pictures[a.png].layers[0]: there is no id \"nose\""},
        {R"("path": "a.png", "layers": {"prat": "red.svg"})", "pictures[a.png].layers.prat: unknown key"},
        {R"("path": "a.png", "layers": {"at": [1]})", "layers.at: expected a list of 2 numbers"},
        {R"("path": "a.png", "layers": {"svg": "<g>"})", "layers.svg: "},
        {R"("path": "a.png")", "pictures[a.png]: the key \"layers\" is missing"},
        {R"("path": "../a.png", "layers": [])", "path: must name a file inside"},
    };
    for (const auto& [picture, message] : cases)
        EXPECT_THAT(bake(R"({"pictures": [{"size": [9, 9], )" + picture + "}]}").problems,
                    ElementsAre(AllOf(HasSubstr("test.recipe.json"), HasSubstr(message))));
}

} // namespace
} // namespace morvane::bake
