/*
 * Checks which pictures the texture cache lets go of, and when. The pictures are blank ones of a
 * chosen size, and a counter tells a fresh decoding from a cache hit. The tests hold dropped
 * pictures by weak pointers only, which show what the cache has freed without keeping it alive.
 */
#include "support/display_test.hpp"

#include <algorithm>

namespace morvane {
namespace {

using ::testing::ElementsAre;

constexpr std::array<const char*, 4> Pictures{"res/images/attention.png", "res/images/crystal.png",
                                              "res/images/houju.png", "res/images/light.png"};

// Pictures of as many mebibytes as the test says, each decoding counted.
class SizedGraphics : public testing::BlankGraphics {
public:
    std::shared_ptr<Texture> decode(std::string_view /*file*/) override {
        ++decodes;
        // Rows of 4 KiB.
        return create(1024, megabytes * 256, PixelFormat::Rgba);
    }

    int megabytes = 4;
    int decodes = 0;
};

class TexturesTest : public testing::DisplayTestWith<SizedGraphics> {
protected:
    // Loads them and lets go of them at once.
    std::vector<std::weak_ptr<Texture>> loadAndDrop(std::span<const char* const> paths) {
        std::vector<std::weak_ptr<Texture>> dropped;
        for (const char* path : paths)
            dropped.emplace_back(textures.load(path));
        return dropped;
    }

    static std::vector<bool> whichAreGone(const std::vector<std::weak_ptr<Texture>>& dropped) {
        std::vector<bool> gone(dropped.size());
        std::transform(dropped.begin(), dropped.end(), gone.begin(),
                       [](const auto& texture) { return texture.expired(); });
        return gone;
    }

    Textures& textures = display.textures();
};

// Of four pictures of 4 MiB the first loaded goes, and the other 12 MiB may stay. Loading a kept
// one again gives the same object, and the count of decodings stays at 4.
TEST_F(TexturesTest, UnusedPicturesBeyondTheirBudgetGoByTheNextFrameTheLongestUnusedFirst) {
    const auto dropped = loadAndDrop(Pictures);
    clock.advance(FrameTime);
    EXPECT_THAT(whichAreGone(dropped), ElementsAre(true, false, false, false));

    const auto again = textures.load(Pictures[1]);
    EXPECT_EQ(again, dropped[1].lock());
    EXPECT_EQ(graphics.decodes, 4);
}

// With 56 MiB in use, the 12 MiB that could stay before are too much: 68 in all. Dropping the
// oldest brings the total to 64. The picture in use is not dropped, however old it is.
TEST_F(TexturesTest, PicturesInUseCrowdOutThoseKeptInCase) {
    graphics.megabytes = 56;
    const auto inUse = textures.load(Pictures[0]);
    graphics.megabytes = 4;
    const auto dropped = loadAndDrop(std::span(Pictures).subspan(1));
    clock.advance(FrameTime);
    EXPECT_THAT(whichAreGone(dropped), ElementsAre(true, false, false));
    EXPECT_EQ(textures.load(Pictures[0]), inUse);
    EXPECT_EQ(graphics.decodes, 4);
}

} // namespace
} // namespace morvane
