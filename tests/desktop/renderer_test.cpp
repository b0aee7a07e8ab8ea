#include "desktop/drawing_test.hpp"
#include "platform/desktop/surface.hpp"
#include "platform/display/image.hpp"
#include "platform/display/shape.hpp"
#include "platform/display/text.hpp"

#include <GLES3/gl3.h>
#include <SDL_image.h>

#include <fstream>
#include <unistd.h>

namespace morvane::testing {

namespace {

using namespace std::string_view_literals;

constexpr Color Red{1, 0, 0};
constexpr Color Green{0, 1, 0};
constexpr Color Blue{0, 0, 1};

// One pixel of full red at half opacity.
constexpr std::string_view HalfRedPng =
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x01"
    "\x08\x06\x00\x00\x00\x1f\x15\xc4\x89\x00\x00\x00\x0d\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\xd0"
    "\x00\x00\x04\x81\x01\x80\x2c\x55\xce\xb0\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82"sv;

// The start of a JPEG file, up to the end of a frame header that claims this size for three channels.
std::string jpegHeader(int width, int height) {
    const auto high = [](int number) { return static_cast<char>(number >> 8); };
    const auto low = [](int number) { return static_cast<char>(number & 0xFF); };
    return std::string("\xFF\xD8\xFF\xC0\x00\x11\x08"sv) + high(height) + low(height) + high(width) +
           low(width) + std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01"sv);
}

MATCHER_P3(IsColor, r, g, b, "") {
    return std::abs(arg[0] - r) <= 2 && std::abs(arg[1] - g) <= 2 && std::abs(arg[2] - b) <= 2;
}

class Renderer : public DrawingTest {
protected:
    Frame solid(std::array<std::uint8_t, 4> pixel) {
        const auto texture = graphics.create(1, 1, PixelFormat::Rgba);
        texture->update(0, 0, 1, 1, pixel);
        return Frame(texture);
    }
};

// The box around what differs from the top left pixel.
Rect inkOf(const Screenshot& shot) {
    std::optional<Rect> ink;
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 400; ++x) {
            const Rect pixel = Rect::at({static_cast<float>(x), static_cast<float>(y)}, {1, 1});
            if (shot.at(x, y) != shot.at(0, 0))
                ink = ink.value_or(pixel).joined(pixel);
        }
    }
    return ink.value_or(Rect());
}

void expectSameTop(const Screenshot& shot, const Screenshot& expected) {
    ASSERT_GT(inkOf(expected).width(), 100);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 400; ++x) {
            const auto [r, g, b] = expected.at(x, y);
            ASSERT_THAT(shot.at(x, y), IsColor(r, g, b)) << x << ", " << y;
        }
    }
}

TEST_F(Renderer, BlendsStraightAlphaPicturesNormallyAndAdditivelyInOneCall) {
    const Frame halfRed(graphics.decode(HalfRedPng));
    root.add<Rectangle>(400, 400, Blue).at(200, 200);
    root.add<Image>(halfRed).sized(50, 50).at(50, 50);
    root.add<Image>(halfRed).sized(50, 50).at(150, 50).additive();
    root.add<Image>(halfRed).sized(50, 50).at(250, 50).faded(0.5F);
    root.add<Image>(halfRed).sized(400, 200).at(200, 300);

    const Screenshot shot = draw();
    EXPECT_THAT(shot.at(50, 50), IsColor(128, 0, 127));
    EXPECT_THAT(shot.at(150, 50), IsColor(128, 0, 255));
    EXPECT_THAT(shot.at(250, 50), IsColor(64, 0, 191));
    EXPECT_THAT(shot.at(200, 300), IsColor(128, 0, 127));
    EXPECT_EQ(canvas.drawCalls(), 2);
    EXPECT_EQ(graphics.decode("not a picture"), nullptr);
    EXPECT_EQ(graphics.decode(HalfRedPng.substr(0, 40)), nullptr);
}

// Every picture reaches the driver from a lane, so each is pending when it is made. A file is decoded as the
// format of its header or not at all, and one that would not fit in a texture is refused before that: the
// decoder's own count shows what was decoded, which a texture's size check would hide.
TEST_F(Renderer, PicturesAreDecodedOnLanesAndOnlyAsWhatTheirHeadersSay) {
    const Surface red(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 24, SDL_PIXELFORMAT_RGB24));
    SDL_FillRect(red.get(), nullptr, SDL_MapRGB(red->format, 255, 0, 0));
    const std::filesystem::path jpegPath = files.pathOf("red.jpg", Folder::Resource);
    ASSERT_EQ(IMG_SaveJPG(red.get(), jpegPath.c_str(), 90), 0);
    const std::string jpeg = files.readResource("red.jpg").value();
    // A drawing whose first bytes pass for a small JPEG.
    const std::string disguised =
        "\xFF\xD8\xFF\xC0\x01\x01\x08\x01\x01\x01\x01<svg width='16000' height='16000'>"
        "<rect width='16000' height='16000' fill='red'/></svg>";
    int largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);

    const auto texture = std::dynamic_pointer_cast<GlTexture>(graphics.decode(jpeg));
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->isPending());
    const auto drawing = std::dynamic_pointer_cast<GlTexture>(graphics.decode(disguised));
    ASSERT_NE(drawing, nullptr);
    EXPECT_TRUE(drawing->isPending());
    EXPECT_EQ(drawing->width, 257);
    EXPECT_EQ(drawing->height, 257);
    root.add<Rectangle>(400, 400, Blue).at(200, 200);
    root.add<Image>(Frame(texture)).sized(100, 100).at(100, 200);
    root.add<Image>(Frame(drawing)).sized(100, 100).at(300, 200);
    const Screenshot shot = draw();
    EXPECT_THAT(shot.at(100, 200), IsColor(255, 0, 0));
    EXPECT_THAT(shot.at(300, 200), IsColor(0, 0, 255));
    EXPECT_FALSE(texture->isDamaged());
    EXPECT_TRUE(drawing->isDamaged());
    EXPECT_EQ(graphics.textureBytes(), texture->bytes() + drawing->bytes());
    const PictureDecoder::Tally tally = graphics.decoderTally();
    EXPECT_EQ(tally.decodes, 2U);
    EXPECT_EQ(tally.pictureBytes, texture->bytes());

    for (const std::string& tooWide : {jpegHeader(largest + 1, 1), jpegHeader(1, largest + 1)})
        EXPECT_EQ(graphics.decode(tooWide), nullptr);
}

TEST_F(Renderer, PictureDamagedInsideItsDataDrawsNothing) {
    std::string damaged(HalfRedPng);
    // The first byte of the compressed pixels.
    damaged[41] = '\0';
    const auto texture = graphics.decode(damaged);
    ASSERT_NE(texture, nullptr);
    root.add<Rectangle>(400, 400, Blue).at(200, 200);
    root.add<Image>(Frame(texture)).sized(100, 100).at(200, 200);

    EXPECT_FALSE(texture->isDamaged());
    EXPECT_THAT(draw().at(200, 200), IsColor(0, 0, 255));
    EXPECT_FALSE(texture->isOpaque());
    EXPECT_TRUE(texture->isDamaged());
}

// A picture of 800 by 800 pixels, more than the driver is handed between two frames, is taken over several of
// them; one drawn before then is taken whole. Either way every row lands in its place.
TEST_F(Renderer, LargePictureReachesTheDriverInBlocksOfRows) {
    root.add<Rectangle>(400, 200, Red).at(200, 100);
    root.add<Rectangle>(400, 200, Green).at(200, 300);
    ASSERT_TRUE(draw({800, 800}).save(files.pathOf("halves.png", Folder::Resource)));
    display.clear();
    const std::string file = files.readResource("halves.png").value();

    for (const bool isDrawnAtOnce : {false, true}) {
        const auto texture = std::dynamic_pointer_cast<GlTexture>(graphics.decode(file));
        ASSERT_NE(texture, nullptr);
        graphics.takeDecodedPictures();
        EXPECT_TRUE(texture->isPending()) << isDrawnAtOnce;
        for (int frame = 0; !isDrawnAtOnce && texture->isPending() && frame < 10; ++frame)
            graphics.takeDecodedPictures();

        root.add<Image>(Frame(texture)).sized(400, 400).at(200, 200);
        const Screenshot shot = draw();
        EXPECT_FALSE(texture->isPending());
        EXPECT_THAT(shot.at(200, 5), IsColor(255, 0, 0)) << isDrawnAtOnce;
        EXPECT_THAT(shot.at(200, 195), IsColor(255, 0, 0)) << isDrawnAtOnce;
        EXPECT_THAT(shot.at(200, 205), IsColor(0, 255, 0)) << isDrawnAtOnce;
        EXPECT_THAT(shot.at(200, 395), IsColor(0, 255, 0)) << isDrawnAtOnce;
        display.clear();
    }
}

// The driver keeps its own copy of what it is handed, so a large picture's rows, once taken, are held no
// longer: of 800 by 800 pixels, 2.5 MB, a megabyte in each frame after the one that makes its storage.
TEST_F(Renderer, APicturesRowsAreLetGoOnceTheDriverHasThem) {
    root.add<Rectangle>(400, 400, Red).at(200, 200);
    ASSERT_TRUE(draw({800, 800}).save(files.pathOf("large.png", Folder::Resource)));
    display.clear();
    const auto texture =
        std::dynamic_pointer_cast<GlTexture>(graphics.decode(files.readResource("large.png").value()));
    ASSERT_NE(texture, nullptr);
    constexpr std::size_t Bytes = 4 * 800 * 800;
    // The whole rows in a megabyte; a page at either end of what is taken may stay.
    constexpr std::size_t TakenInAFrame = (std::size_t{1} << 20U) / (4 * 800) * (4 * 800);
    const auto leeway = 2 * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));

    graphics.takeDecodedPictures();
    ASSERT_TRUE(texture->isStarted());
    EXPECT_EQ(texture->heldPictureBytes(), Bytes);
    for (std::size_t frame = 1; frame <= 2; ++frame) {
        graphics.takeDecodedPictures();
        ASSERT_TRUE(texture->isStarted());
        EXPECT_LE(texture->heldPictureBytes(), Bytes - frame * TakenInAFrame + leeway) << frame;
    }

    root.add<Image>(Frame(texture)).sized(400, 400).at(200, 200);
    EXPECT_THAT(draw().at(200, 390), IsColor(255, 0, 0));
    EXPECT_FALSE(texture->isPending());
}

// A picture of the game's own that a frame passed over, since it was not in yet, is handed over whole before
// the next frame, however large: a screen shows with its pictures as soon as they are decoded.
TEST_F(Renderer, AnOwnPicturePassedOverIsHandedOverWholeBeforeTheNextFrame) {
    root.add<Rectangle>(400, 400, Red).at(200, 200);
    ASSERT_TRUE(draw({800, 800}).save(files.pathOf("large.png", Folder::Resource)));
    display.clear();
    const auto texture =
        std::dynamic_pointer_cast<GlTexture>(graphics.decode(files.readResource("large.png").value()));
    ASSERT_NE(texture, nullptr);
    root.add<Image>(Frame(texture)).sized(400, 400).at(200, 200);
    // A frame of the game's own, which awaits nothing.
    canvas.drawFrame({400, 400}, [this](Canvas& target) { display.draw(target); });
    ASSERT_THAT(canvas.waitingPassedOver(), ::testing::Contains(texture.get()));

    graphics.takeDecodedPictures(canvas.waitingPassedOver());
    EXPECT_FALSE(texture->isPending());
    EXPECT_THAT(draw().at(200, 390), IsColor(255, 0, 0));
}

// Making a texture's storage costs the driver about as much as filling it, so a picture of 640 KB, whose
// storage and rows together are more than a megabyte, is taken over two frames.
TEST_F(Renderer, APicturesStorageCountsAgainstWhatIsTakenBetweenFrames) {
    root.add<Rectangle>(400, 400, Red).at(200, 200);
    saveAs("red.png");
    const auto texture =
        std::dynamic_pointer_cast<GlTexture>(graphics.decode(files.readResource("red.png").value()));
    ASSERT_NE(texture, nullptr);

    graphics.takeDecodedPictures();
    EXPECT_TRUE(texture->isPending());
    graphics.takeDecodedPictures();
    EXPECT_FALSE(texture->isPending());
}

// A frame that loads more pictures hands the driver nothing more than the gap before it allows: of pictures
// of 160 KB, whose storage and rows count twice that, three are taken in each gap however many are loaded.
TEST_F(Renderer, PicturesLoadedInAFrameSpendTheSameGap) {
    ASSERT_TRUE(draw({200, 200}).save(files.pathOf("small.png", Folder::Resource)));
    const std::string file = files.readResource("small.png").value();
    std::array<std::shared_ptr<GlTexture>, 10> textures;
    for (auto& texture : textures) {
        texture = std::dynamic_pointer_cast<GlTexture>(graphics.decode(file));
        ASSERT_NE(texture, nullptr);
    }
    const auto countTaken = [&] {
        return std::ranges::count_if(textures, [](const auto& texture) { return !texture->isPending(); });
    };

    graphics.takeDecodedPictures();
    const auto taken = countTaken();
    std::array<std::shared_ptr<Texture>, 4> loadedInTheFrame;
    for (auto& loaded : loadedInTheFrame)
        loaded = graphics.decode(file);
    EXPECT_EQ(countTaken(), taken);
    EXPECT_TRUE(std::ranges::none_of(textures, &GlTexture::isStarted));

    graphics.takeDecodedPictures();
    EXPECT_EQ(countTaken(), taken + 3);
}

// The real game's frames await no picture: one from outside draws nothing, and is waiting, until its pixels
// have reached it between frames and then the driver.
TEST_F(Renderer, AnOutsidePictureDrawsNothingUntilItsPixelsAreIn) {
    root.add<Rectangle>(400, 400, Red).at(200, 200);
    saveAs("red.png");
    GlGraphics unawaited;
    const auto texture = unawaited.decodeOutside(files.readResource("red.png").value());
    ASSERT_NE(texture, nullptr);
    root.add<Rectangle>(400, 400, Blue).at(200, 200);
    root.add<Image>(Frame(texture)).sized(100, 100).at(200, 200);

    EXPECT_THAT(draw().at(200, 200), IsColor(0, 0, 255));
    EXPECT_TRUE(texture->isWaiting());
    for (int frame = 0; texture->isWaiting() && frame < 5000; ++frame) {
        unawaited.takeDecodedPictures();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(texture->isWaiting());
    EXPECT_THAT(draw().at(200, 200), IsColor(255, 0, 0));
    EXPECT_EQ(unawaited.decoderTally().decodes, 1U);
    // The graphics outlive their textures.
    display.clear();
}

TEST_F(Renderer, BatchingNeverChangesWhatLiesOnTop) {
    const std::array frames{solid({255, 0, 0, 255}), solid({0, 255, 0, 255}), solid({0, 0, 255, 255})};
    std::vector<std::pair<Rect, int>> placed;
    for (int i = 0; i < 300; ++i) {
        const int kind = random.between(0, 2);
        const Point place{static_cast<float>(random.between(0, 400)),
                          static_cast<float>(random.between(0, 400))};
        placed.emplace_back(root.add<Image>(frames.at(kind)).sized(30, 30).at(place).contentBounds(), kind);
    }

    const Screenshot shot = draw();
    for (int y = 0; y < 400; y += 3) {
        for (int x = 0; x < 400; x += 3) {
            Screenshot::Rgb expected{};
            for (const auto& [box, kind] : placed) {
                if (box.contains({static_cast<float>(x) + 0.5F, static_cast<float>(y) + 0.5F}))
                    (expected = {}).at(kind) = 255;
            }
            ASSERT_EQ(shot.at(x, y), expected) << x << ", " << y;
        }
    }
}

TEST_F(Renderer, RowsOfPlatesIconsAndTextsTakeThreeCalls) {
    const Frame icon = solid({255, 0, 0, 255});
    for (float y = 20; y < 400; y += 40) {
        root.add<Rectangle>(380, 36, Blue).at(200, y);
        root.add<Image>(icon).sized(30, 30).at(30, y);
        root.add<Text>("関羽 Lv.12", TextStyle{.emboss = Emboss()}).at(200, y);
    }
    draw();
    EXPECT_EQ(canvas.drawCalls(), 3);
}

TEST_F(Renderer, ClipsNestInsideALetterboxedWindow) {
    Group& outer = root.add<Container>(200, 200).at(100, 100);
    outer.add<Container>(200, 200).at(100, 100).add<Rectangle>(1000, 1000, Green);
    root.add<Rectangle>(1000, 60, Red).at(200, 390);

    // Half the size, below a bar of 200 pixels.
    const Screenshot shot = draw({200, 600});
    EXPECT_THAT(shot.at(50, 250), IsColor(0, 255, 0));
    EXPECT_THAT(shot.at(99, 299), IsColor(0, 255, 0));
    for (const auto& [x, y] : {std::pair(49, 250), {50, 249}, {100, 299}, {99, 300}, {100, 400}})
        EXPECT_THAT(shot.at(x, y), IsColor(0, 0, 0)) << x << ", " << y;
    EXPECT_THAT(shot.at(100, 399), IsColor(255, 0, 0));
}

TEST_F(Renderer, AMaskShowsWhatIsUnderItsBrightPartOnly) {
    root.add<Rectangle>(200, 400).at(100, 200);
    saveAs("left.png");
    root.add<Rectangle>(400, 400, Blue).at(200, 200);
    root.add<Rectangle>(400, 400, Red).at(200, 200).setMask("left.png", {}, 0.5F, 0.5F);

    const Screenshot shot = draw();
    EXPECT_THAT(shot.at(150, 200), IsColor(255, 0, 0));
    EXPECT_THAT(shot.at(250, 200), IsColor(0, 0, 255));
    EXPECT_THAT(shot.at(50, 200), IsColor(0, 0, 255));
}

TEST_F(Renderer, TextHasItsFillInsideAnEdgeAllRound) {
    root.add<Rectangle>(400, 400, Red).shaded(Green).at(200, 200);
    saveAs("fill.png");
    root.add<Rectangle>(400, 400, Blue).at(200, 200);
    Text& text = root.add<Text>("■", TextStyle{.fontSize = 200, .gradation = "fill.png", .emboss = Emboss()})
                     .at(200, 200);

    const Screenshot shot = draw();
    const Rect ink = inkOf(shot);
    EXPECT_NEAR(ink.center().x, 200, 3);
    EXPECT_NEAR(ink.center().y, 200, 3);
    const int reach = static_cast<int>(ink.width() / 2) - 6;
    for (const auto& [x, y] : {std::pair(-reach, 0), {reach, 0}, {0, -reach}, {0, reach}})
        EXPECT_THAT(shot.at(200 + x, 200 + y), IsColor(0, 0, 0));
    EXPECT_GT(shot.at(200, 150)[0], 170);
    EXPECT_GT(shot.at(200, 250)[1], 170);
    EXPECT_EQ(shot.at(200, 200)[2], 0);
    // The black edge shares the fill's call.
    EXPECT_EQ(canvas.drawCalls(), 2);

    // A fill that lets the ground show through must not thin the edge.
    std::ofstream(files.pathOf("see-through.png", Folder::Resource), std::ios::binary) << HalfRedPng;
    text.setStyle({.fontSize = 200, .gradation = "see-through.png", .emboss = Emboss()});
    const Screenshot faint = draw();
    for (const auto& [x, y] : {std::pair(-reach, 0), {reach, 0}, {0, -reach}, {0, reach}})
        EXPECT_THAT(faint.at(200 + x, 200 + y), IsColor(0, 0, 0));
}

TEST_F(Renderer, TextInALargerWindowIsAsSharpAsLargerText) {
    Text& text = root.add<Text>("襄陽 3.87万", TextStyle{.fontSize = 40}).anchored(0, 0).at(20, 20);
    const Screenshot large = draw();
    text.at(10, 10).setStyle({.fontSize = 20});
    expectSameTop(draw({800, 800}), large);
}

TEST_F(Renderer, TheGlyphAtlasStartsAgainInMidFrameAndNeverGrows) {
    root.add<Text>("関羽", TextStyle{.fontSize = 60}).at(100, 50);
    const Screenshot alone = draw();
    const std::size_t bytes = graphics.textureBytes();

    for (float size = 200; size < 250; ++size)
        root.add<Text>("魏呉蜀", TextStyle{.fontSize = size}).at(200, 300);
    expectSameTop(draw(), alone);
    EXPECT_GT(canvas.drawCalls(), 1);
    EXPECT_EQ(graphics.textureBytes(), bytes);
}

} // namespace

} // namespace morvane::testing
