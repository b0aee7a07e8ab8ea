/*
 * Turns the entries of a recipe into targets: what to render, what else decides the result, and a
 * function that makes the files from the rendered sprites. Planning validates the fields and
 * composes the markup, so mistakes surface before anything is drawn. Pictures and sheets hand
 * their sprites to the assembling function later, while a copy has no sources and carries its
 * bytes along. Sprites are matched to frames and placements by index alone, so their order must
 * stay the same from planning to painting.
 */
#include "targets.hpp"

#include "composer.hpp"
#include "error.hpp"
#include "indexed_png.hpp"

#include <algorithm>
#include <cmath>

namespace morvane::bake {
namespace {

constexpr int maxSheetSide = 4096;
constexpr int defaultJpegQuality = 88;

struct Frame {
    std::string name;
    Size size;
    // Other names for the same rectangle, as when one piece fills all three slices of a bar.
    std::vector<std::string> alsoNamed;
};

/// Reads a picture or a frame; what it leaves unsaid is taken from `defaults`.
Source readSource(std::string name, const Field& field, const Field& defaults, const Workbench& bench) {
    // A frame's own value wins over the sheet's. A picture passes itself as both, so its defaults
    // add nothing.
    const auto setting = [&](const std::string& key) {
        return field.find(key) ? field.find(key) : defaults.find(key);
    };
    // With no size in either place, the lookup is repeated on the frame itself, so that the error
    // names the frame and not the sheet.
    const Field sizeField = setting("size") ? *setting("size") : field.at("size");
    const std::vector<double> size = sizeField.numbers(2);
    // This must come before the casts to int below: 0, 40.5 and 4097 are refused here instead of
    // being cut to something else.
    if (std::ranges::any_of(
            size, [](double side) { return side < 1 || side > maxSheetSide || side != std::floor(side); }))
        sizeField.fail(fmt::format("sides must be whole numbers from 1 to {}", maxSheetSide));

    Source source{.name = std::move(name),
                  .markup = Composer(bench.library, bench.recipe).compose(field.at("layers")),
                  .view = {0, 0, size[0], size[1]},
                  .size = {static_cast<int>(size[0]), static_cast<int>(size[1])}};
    // Without a view, one unit of the drawing is one pixel of the output, as set above.
    if (const auto view = setting("view"))
        std::ranges::copy(view->numbers(4), source.view.begin());
    if (const auto factor = setting("oversample"))
        source.oversample = oversampleOf(*factor);
    if (const auto trim = setting("trim"))
        source.trim = trim->flag();
    return source;
}

/// The size of the output's palette, or 0 for full colour.
int colorsOf(const Field& output) {
    const auto colors = output.find("colors");
    if (colors && (colors->number() < 2 || colors->number() > 256))
        colors->fail("must be from 2 to 256");
    return colors ? static_cast<int>(colors->number()) : 0;
}

// Full colour adds nothing to the settings, so a digest changes only once a palette is asked for.
// A picture of quality 88 with 16 colors has the settings "88 in 16 colors".
std::string colorSetting(int colors) {
    return colors == 0 ? "" : fmt::format(" in {} colors", colors);
}

std::string encodePng(const Image& image, int colors) {
    return colors == 0 ? image.toPng() : toIndexedPng(image, colors);
}

// The source keys appear only if trimming took something away. A frame of 40 by 50 whose visible
// part is 20 by 10 at (10, 20) gets width 20, height 10, sourceX 10, sourceY 20, sourceWidth 40
// and sourceHeight 50. Equal sizes mean that nothing was cut, so the offset is zero and can be
// left out.
Json describeFrame(const Frame& frame, const Rect& trimmed, const Rect& placed) {
    Json record{{"name", frame.name},
                {"x", placed.x},
                {"y", placed.y},
                {"width", placed.size.width},
                {"height", placed.size.height}};
    if (trimmed.size != frame.size)
        record.update(Json{{"sourceX", trimmed.x},
                           {"sourceY", trimmed.y},
                           {"sourceWidth", frame.size.width},
                           {"sourceHeight", frame.size.height}});
    return record;
}

// Expects one sprite for each frame, in the same order, which planSheet ensures by adding both in
// one step of its loop.
Files assembleSheet(const std::string& path, const std::vector<Frame>& frames, int colors,
                    std::span<const Sprite> sprites) {
    const Packing packing = packSprites(sprites, maxSheetSide);
    // The description has no field for a page, so a second one could not be expressed.
    if (packing.pages.size() > 1)
        throw Error("the frames do not fit one picture of {0} by {0}", maxSheetSide);
    std::vector<std::string> records;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        Json record = describeFrame(frames[i], sprites[i].area, packing.placements[i].area);
        records.push_back(record.dump());
        // Each further name gets a full record of its own with the same rectangle, so a reader
        // needs no notion of aliases.
        for (const std::string& name : frames[i].alsoNamed) {
            record["name"] = name;
            records.push_back(record.dump());
        }
    }
    return {
        {path, encodePng(paintPage(sprites, packing, 0), colors)},
        {fs::path(path).replace_extension(".json").string(),
         fmt::format("{{\"sheetContentWidth\": {}, \"sheetContentHeight\": {}, \"frames\": [\n  {}\n]}}\n",
                     packing.pages[0].width, packing.pages[0].height, fmt::join(records, ",\n  "))}};
}

} // namespace

// Source digests leave out names, so whatever is written to the files but does not show in the
// pixels must be in the settings. The order of the sources counts too.
std::string Target::digest() const {
    std::string all = settings;
    for (const Source& source : sources)
        all += source.digest();
    return digestOf(all);
}

// A path such as "../a.png" is refused here, before it can become the key of a baked file.
std::string outputPath(const Field& output) {
    const Field path = output.at("path");
    if (!staysInside(path.text()))
        path.fail("must name a file inside the resource folder");
    return path.text();
}

int oversampleOf(const Field& factor) {
    if (factor.number() < 1 || factor.number() > 8)
        factor.fail("must be from 1 to 8");
    return static_cast<int>(factor.number());
}

// Packs the visible areas, not the full sizes, so trimmed frames take less room. Placement i
// belongs to sprite i.
Packing packSprites(std::span<const Sprite> sprites, int maxSide) {
    std::vector<Size> sizes;
    for (const Sprite& sprite : sprites)
        sizes.push_back(sprite.area.size);
    return pack(sizes, maxSide);
}

// Goes through the sprites of the whole packing and skips those placed on other pages, so it can
// be called once for each page with the same arguments.
Image paintPage(std::span<const Sprite> sprites, const Packing& packing, std::size_t page) {
    Image image(packing.pages[page]);
    for (std::size_t i = 0; i < sprites.size(); ++i)
        if (const Placement& placement = packing.placements[i]; placement.page == page)
            image.paste(sprites[i].image, placement.area.x, placement.area.y);
    return image;
}

// The extension picks the format. Trimming is not among the allowed keys, so a picture keeps its
// full size.
Target planPicture(const Field& picture, const Workbench& bench) {
    picture.allowOnly({"path", "size", "view", "oversample", "quality", "colors", "layers"});
    const std::string path = outputPath(picture);
    const bool isJpeg = path.ends_with(".jpg");
    if (!isJpeg && !path.ends_with(".png"))
        picture.at("path").fail("must end in .png or .jpg");
    const auto qualityField = picture.find("quality");
    const int quality = qualityField ? static_cast<int>(qualityField->positive()) : defaultJpegQuality;
    const int colors = colorsOf(picture);
    // The function runs after this call has returned, hence the capture by value. It may take the
    // first sprite because exactly one source is planned.
    return {path,
            {readSource(fs::path(path).filename().string(), picture, picture, bench)},
            std::to_string(quality) + colorSetting(colors),
            [=](std::span<const Sprite> sprites) {
                const Image& image = sprites.front().image;
                return Files{{path, isJpeg ? image.toJpeg(quality) : encodePng(image, colors)}};
            }};
}

Target planSheet(const Field& sheet, const Workbench& bench) {
    sheet.allowOnly({"path", "size", "view", "oversample", "trim", "colors", "frames"});
    Target target;
    target.path = outputPath(sheet);
    if (!target.path.ends_with(".png"))
        sheet.at("path").fail("must end in .png");
    std::vector<Frame> frames;
    std::vector<std::string> names;
    for (const Field& frame : sheet.at("frames").flatItems()) {
        frame.allowOnly({"name", "alsoNamed", "size", "view", "oversample", "trim", "layers"});
        const std::string name = frame.at("name").text();
        std::vector<std::string> alsoNamed;
        if (const auto others = frame.find("alsoNamed"))
            std::ranges::transform(others->items(), std::back_inserter(alsoNamed), &Field::text);
        // Compares with the names of earlier frames, both main and further ones, since this
        // frame's are added below. Empty names are exempt and may repeat.
        for (const std::string& taken : names)
            if (!taken.empty() && (taken == name || std::ranges::find(alsoNamed, taken) != alsoNamed.end()))
                frame.at("name").fail("another frame has this name");
        target.sources.push_back(readSource(name, frame, sheet, bench));
        // Names end up in the JSON file but not in the source digests, so they are recorded here.
        // A frame "left" also named "middle" gives the lines "left" and "= middle"; the mark keeps
        // a further name apart from a frame of its own.
        target.settings += name + "\n";
        for (const std::string& other : alsoNamed)
            target.settings += "= " + other + "\n";
        names.push_back(name);
        names.insert(names.end(), alsoNamed.begin(), alsoNamed.end());
        // The further names are moved away here, so this has to stay after the lines that read
        // them.
        frames.push_back({name, target.sources.back().size, std::move(alsoNamed)});
    }
    const int colors = colorsOf(sheet);
    target.settings += colorSetting(colors);
    // Binds copies of the first three arguments, which leaves the sprites as the one still to be
    // passed.
    target.assemble = std::bind_front(assembleSheet, target.path, std::move(frames), colors);
    return target;
}

// The file is read while planning, and its bytes serve as the settings, so the digest follows the
// content and not the name it was found under.
Target planCopy(const Field& copy, const Workbench& bench) {
    copy.allowOnly({"path", "from"});
    const std::string path = outputPath(copy);
    const Field from = copy.at("from");
    const std::string name = from.text();
    try {
        const std::string bytes = readFile(bench.library.locate(name, bench.recipe));
        return {path, {}, bytes, [=](std::span<const Sprite>) { return Files{{path, bytes}}; }};
    } catch (const Error& error) {
        // Reports the failure again through the field, so that the message leads to the key in the
        // recipe.
        from.fail(error.what());
    }
}

} // namespace morvane::bake
