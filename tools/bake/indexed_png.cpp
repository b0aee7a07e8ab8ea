/*
 * Turns an image into a palette PNG. The distinct visible pixels are counted, split into clusters
 * until the palette is full or exact, and each is then mapped to its nearest palette entry.
 * Choosing and matching work on premultiplied colours, which are converted to straight alpha just
 * before libpng writes them. Entry 0 is reserved for full transparency throughout.
 */
#include "indexed_png.hpp"

#include "error.hpp"

#include <png.h>

#include <algorithm>
#include <array>
#include <map>
#include <unordered_map>
#include <vector>

namespace morvane::bake {
namespace {

/// Premultiplied red, green, blue and alpha. All arithmetic is in integers, so every machine agrees.
using Color = std::array<std::int64_t, 4>;

// One distinct pixel value, its channels, and how many pixels have it.
struct Shade {
    std::uint32_t pixel;
    Color color;
    std::int64_t count;
};

/// Shades that will share one palette entry.
struct Cluster {
    // A view into the caller's shades, which cutting a cluster reorders in place.
    std::span<Shade> shades;
    Color mean{};
    Color error{};

    // Needs at least one member, since it divides by the total count. The mean is weighted and
    // rounded: 10 three times and 20 once give (50 + 2) / 4 = 13, with an error of 27 + 49 = 76.
    explicit Cluster(std::span<Shade> members) : shades(members) {
        std::int64_t total = 0;
        for (const Shade& shade : shades)
            total += shade.count;
        for (std::size_t c = 0; c < mean.size(); ++c) {
            for (const Shade& shade : shades)
                mean[c] += shade.color[c] * shade.count;
            mean[c] = (mean[c] + total / 2) / total;
            for (const Shade& shade : shades)
                error[c] += (shade.color[c] - mean[c]) * (shade.color[c] - mean[c]) * shade.count;
        }
    }

    std::int64_t worstError() const { return std::ranges::max(error); }
};

std::vector<Shade> visibleShades(const Image& image) {
    // An ordered map gives the shades the same order everywhere, so ties further on are settled
    // alike.
    std::map<std::uint32_t, std::int64_t> counts;
    for (int y = 0; y < image.size().height; ++y)
        for (const std::uint32_t pixel : image.row(y))
            if (pixel != 0)
                ++counts[pixel];
    std::vector<Shade> shades;
    shades.reserve(counts.size());
    for (const auto& [pixel, count] : counts)
        shades.push_back({pixel, {pixel >> 16 & 255, pixel >> 8 & 255, pixel & 255, pixel >> 24}, count});
    return shades;
}

/// Keeps cutting the cluster that is worst served by its mean, across the channel in which it errs most.
std::vector<Color> chooseColors(std::span<Shade> shades, std::size_t limit) {
    // A wholly transparent image has no shades, and a cluster cannot be empty.
    if (shades.empty())
        return {};
    std::vector<Cluster> clusters{Cluster(shades)};
    while (clusters.size() < limit) {
        Cluster& worst = *std::ranges::max_element(clusters, {}, &Cluster::worstError);
        // The shades are distinct, so no error means that each cluster holds a single one and the
        // palette is already exact.
        if (worst.worstError() == 0)
            break;
        const auto channel = std::ranges::max_element(worst.error) - worst.error.begin();
        const auto value = [channel](const Shade& shade) { return shade.color[channel]; };
        // The rounded mean can equal the highest value, which would leave nothing above the cut.
        // Values 10 and 11, once each, have mean 11, so the cut is lowered to 10 and both sides
        // get a member.
        const std::int64_t cut =
            std::min(worst.mean[channel], value(std::ranges::max(worst.shades, {}, value)) - 1);
        const auto firstAbove = std::partition(worst.shades.begin(), worst.shades.end(),
                                               [&](const Shade& shade) { return value(shade) <= cut; });
        const std::span<Shade> above = worst.shades.subspan(firstAbove - worst.shades.begin());
        // This must precede emplace_back, which may move the clusters and leave the reference
        // dangling. The span above points at the shades, so it survives.
        worst = Cluster(worst.shades.first(worst.shades.size() - above.size()));
        clusters.emplace_back(above);
    }
    std::vector<Color> colors;
    colors.reserve(clusters.size());
    for (const Cluster& cluster : clusters)
        colors.push_back(cluster.mean);
    return colors;
}

// Compares squared distances over all four channels; on a tie the earlier entry wins. The index
// fits a byte for palettes of up to 256 entries.
png_byte nearest(const std::vector<Color>& palette, const Color& color) {
    const auto distance = [&](const Color& entry) {
        std::int64_t sum = 0;
        for (std::size_t c = 0; c < color.size(); ++c)
            sum += (entry[c] - color[c]) * (entry[c] - color[c]);
        return sum;
    };
    return static_cast<png_byte>(std::ranges::min_element(palette, {}, distance) - palette.begin());
}

// PNG stores colours not multiplied by alpha, so that is undone with rounding: 64 at alpha 128
// becomes (64 * 255 + 64) / 128 = 128. Alpha 0 would divide by zero and gives zeros instead.
std::vector<png_byte> withStraightAlpha(const std::vector<Color>& palette) {
    std::vector<png_byte> bytes;
    for (const auto& [red, green, blue, alpha] : palette) {
        for (const std::int64_t channel : {red, green, blue})
            bytes.push_back(static_cast<png_byte>(alpha == 0 ? 0 : (channel * 255 + alpha / 2) / alpha));
        bytes.push_back(static_cast<png_byte>(alpha));
    }
    return bytes;
}

} // namespace

std::string toIndexedPng(const Image& image, int colors) {
    std::vector<Shade> shades = visibleShades(image);
    // One colour fewer is asked for because the transparent entry, inserted in front, takes the
    // remaining place.
    std::vector<Color> palette = chooseColors(shades, colors - 1);
    palette.insert(palette.begin(), Color{});

    // Zero pixels are left out of the shades, so their entry is given here; with it the lookup
    // below finds each pixel of the image.
    std::unordered_map<std::uint32_t, png_byte> entryOf{{0, 0}};
    for (const Shade& shade : shades)
        entryOf[shade.pixel] = nearest(palette, shade.color);
    std::vector<png_byte> entries;
    for (int y = 0; y < image.size().height; ++y)
        for (const std::uint32_t pixel : image.row(y))
            entries.push_back(entryOf[pixel]);

    png_image header{};
    header.version = PNG_IMAGE_VERSION;
    header.width = image.size().width;
    header.height = image.size().height;
    header.format = PNG_FORMAT_RGBA_COLORMAP;
    header.colormap_entries = palette.size();
    // This is an upper bound for the buffer. Writing replaces length with the size really used, to
    // which the string is then cut.
    png_alloc_size_t length = PNG_IMAGE_PNG_SIZE_MAX(header);
    std::string bytes(length, '\0');
    if (!png_image_write_to_memory(&header, bytes.data(), &length, 0, entries.data(), 0,
                                   withStraightAlpha(palette).data()))
        throw Error("cannot encode a PNG");
    bytes.resize(length);
    return bytes;
}

} // namespace morvane::bake
