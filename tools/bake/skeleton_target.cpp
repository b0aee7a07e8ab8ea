/*
 * Plans the baking of a skeleton: bones, slots, skins and animations become JSON, and the drawings
 * worn in slots become sprites on atlas pages. The work has two phases. Constructing a Rig checks
 * the recipe and registers a source for each distinct drawing; calling it later with the rendered
 * sprites places them and produces the files. One index links a region, its source and its sprite,
 * so the sprites must arrive in the order of the sources. Recipe coordinates grow downwards and
 * baked ones upwards, hence the swapped subtractions for y.
 */
#include "composer.hpp"
#include "error.hpp"
#include "targets.hpp"

#include <algorithm>
#include <cmath>

namespace morvane::bake {
namespace {

constexpr int maxPageSide = 2048;

struct Point {
    double x = 0;
    double y = 0;
};

Point pointOf(const Field& field) {
    const std::vector<double> pair = field.numbers(2);
    return {pair[0], pair[1]};
}

double rounded(double value) {
    // Keeps two decimals: 12.3456 becomes 12.35.
    return std::round(value * 100) / 100 + 0.0; // Adding zero turns -0 into 0.
}

/// Spells out a short key, `[time, values..., curve]`.
Json fullKey(const Field& key, const std::vector<std::string>& values) {
    if (key.json().is_object()) {
        // Called for its check alone; the key is passed on as it stands.
        key.at("time").number();
        return key.json();
    }
    const std::vector<Field> items = key.items();
    // For two values such as x and y, a key has three items, or four with a curve.
    if (items.size() <= values.size() || items.size() > values.size() + 2)
        key.fail(fmt::format("expected [time, {}] and perhaps a curve", fmt::join(values, ", ")));
    Json full{{"time", items[0].number()}};
    for (std::size_t i = 0; i < values.size(); ++i)
        full[values[i]] = items[i + 1].json();
    if (items.size() > values.size() + 1)
        full["curve"] = items.back().text();
    return full;
}

Json fullTimelines(const Field& timelines) {
    // Needs an entry for each kind that readAnimation allows, because at() throws for an unknown
    // one.
    static const std::map<std::string, std::vector<std::string>> valueNames{{"rotate", {"angle"}},
                                                                            {"translate", {"x", "y"}},
                                                                            {"scale", {"x", "y"}},
                                                                            {"attachment", {"name"}},
                                                                            {"color", {"color"}}};
    Json result = Json::object();
    // A kind whose list of keys is empty leaves no trace in the result.
    for (const auto& [kind, keys] : timelines.members())
        for (const Field& key : keys.items())
            result[kind].push_back(fullKey(key, valueNames.at(kind)));
    return result;
}

/// One entry a line: small files whose changes can still be read.
std::string skeletonText(const Json& skeleton) {
    std::vector<std::string> sections;
    for (const auto& [section, entries] : skeleton.items()) {
        // Iterating a JSON array yields indices as names, so names are written for objects only.
        const bool isList = entries.is_array();
        std::vector<std::string> lines;
        for (const auto& [name, entry] : entries.items())
            lines.push_back(isList ? entry.dump() : Json(name).dump() + ": " + entry.dump());
        sections.push_back(fmt::format("\"{}\": {}\n  {}\n{}", section, isList ? '[' : '{',
                                       fmt::join(lines, ",\n  "), isList ? ']' : '}'));
    }
    // A doubled brace prints as one, and the innermost pair takes the sections.
    return fmt::format("{{{}}}\n", fmt::join(sections, ",\n"));
}

/// A skeleton as its recipe gives it: parts and pivots in the coordinates of the drawing. Once the parts are
/// rendered and trimmed it knows where each lies on its bone, and can write the baked files.
class Rig {
public:
    // The order of reading matters: slots look up bones, attachments look up slots, and animations
    // look up both. The sources must be empty at the start, as their positions have to match those
    // of the regions.
    Rig(const Field& skeleton, const Workbench& bench, std::vector<Source>& sources)
        : path_(outputPath(skeleton)), canvas_(skeleton.at("canvas").numbers(4)) {
        if (const auto scale = skeleton.find("dataScale"))
            dataScale_ = scale->positive();
        const auto origin = skeleton.find("origin");
        readBones(skeleton.at("bones"), origin ? pointOf(*origin) : Point{});
        readSlots(skeleton.at("slots"));
        for (const auto& [skin, slots] : skeleton.at("skins").members()) {
            // A skin gets its object at once, so one that wears nothing is still written.
            data_["skins"][skin] = Json::object();
            for (const auto& [slot, worn] : slots.members())
                readAttachments({skin, slot, slot}, worn, skeleton, bench, sources);
        }
        if (const auto animations = skeleton.find("animations"))
            for (const auto& [name, animation] : animations->members())
                data_["animations"][name] = readAnimation(animation);
    }

    /// Everything but the parts' pixels that goes into the baked files.
    std::string settings() const {
        std::string all = fmt::format("{} {}", dataScale_, data_.dump());
        // The data does not describe the attachments until the sprites are known, so their regions
        // and pivots are added here.
        for (const Attachment& attachment : attachments_)
            all += fmt::format(" {} {} {}", attachment.place.skin, attachment.place.slot,
                               attachment.place.name) +
                   fmt::format(" {} {} {}", attachment.region, attachment.pivot.x, attachment.pivot.y);
        return all;
    }

    // Expects one sprite for each region, in the same order. It fills in a copy of the data, so
    // the rig itself stays unchanged.
    Files operator()(std::span<const Sprite> sprites) const {
        Json data = data_;
        for (const Attachment& attachment : attachments_) {
            const auto& [skin, slot, name] = attachment.place;
            data["skins"][skin][slot][name] = describe(attachment, sprites[attachment.region].area);
        }
        Files files{{path_ + ".json", skeletonText(data)}};
        // Placements come back in the order of the sprites, which is also that of the regions; the
        // loop below relies on it.
        const Packing packing = packSprites(sprites, maxPageSide);
        std::string& atlas = files[path_ + ".atlas"];
        for (std::size_t page = 0; page < packing.pages.size(); ++page) {
            // The first page has no number: a path ending in hero gives hero.png, then hero2.png.
            const std::string file = path_ + (page == 0 ? "" : std::to_string(page + 1)) + ".png";
            files[file] = paintPage(sprites, packing, page).toPng();
            // Just the file name is written, since the pages lie beside the atlas.
            atlas += fmt::format("page {}\n", fs::path(file).filename().string());
            for (std::size_t i = 0; i < regions_.size(); ++i)
                if (const auto& [onPage, area] = packing.placements[i]; onPage == page)
                    atlas += fmt::format("region {} {} {} {} {}\n", regions_[i].name, area.x, area.y,
                                         area.size.width, area.size.height);
        }
        return files;
    }

private:
    struct Place {
        std::string skin, slot, name;
    };
    // What a slot can show in one skin. The region is an index into regions_, and several
    // attachments may share it; the pivot is that of the slot's bone, in drawing coordinates.
    struct Attachment {
        Place place;
        std::size_t region;
        Point pivot;
    };
    // One distinct drawing in the atlas. The digest finds duplicates, and the pixel scale turns
    // trimmed pixel sizes back into drawing units.
    struct Region {
        std::string name;
        std::string digest;
        double pixelScale;
    };

    // Bones are recorded as they are read, so a parent must be listed before its children.
    Point bonePivot(const Field& name) const {
        if (!bonePivots_.contains(name.text()))
            name.fail(fmt::format("no earlier bone is named \"{}\"", name.text()));
        return bonePivots_.at(name.text());
    }

    void readBones(const Field& bones, Point origin) {
        for (const Field& bone : bones.flatItems()) {
            bone.allowOnly({"name", "parent", "pivot", "rotation", "scaleX", "scaleY"});
            // A bone without a parent is measured from the origin, and one without a pivot sits on
            // its parent. The parent is looked up before the bone is recorded, so a bone cannot be
            // its own parent.
            const Point parent = bone.find("parent") ? bonePivot(bone.at("parent")) : origin;
            const Point pivot = bone.find("pivot") ? pointOf(bone.at("pivot")) : parent;
            if (!bonePivots_.emplace(bone.at("name").text(), pivot).second)
                bone.fail("another bone has this name");
            Json record = bone.json();
            record.erase("pivot");
            // The absolute pivot gives way to an offset from the parent. With the parent at 100,
            // 200, the pivot at 110, 170 and a data scale of 0.5, x is 5 and y is 15.
            record["x"] = rounded((pivot.x - parent.x) * dataScale_);
            record["y"] = rounded((parent.y - pivot.y) * dataScale_);
            data_["bones"].push_back(std::move(record));
        }
    }

    void readSlots(const Field& slots) {
        for (const Field& slot : slots.flatItems()) {
            slot.allowOnly({"name", "bone", "attachment", "color", "blend"});
            // A slot takes over its bone's pivot, from which its attachments are later measured.
            if (!slotPivots_.emplace(slot.at("name").text(), bonePivot(slot.at("bone"))).second)
                slot.fail("another slot has this name");
            data_["slots"].push_back(slot.json());
        }
    }

    void readAttachments(Place place, const Field& worn, const Field& skeleton, const Workbench& bench,
                         std::vector<Source>& sources) {
        if (!slotPivots_.contains(place.slot))
            worn.fail("no slot has this name");
        // A slot's value is either a single drawing, whose attachment is named after the slot, or
        // an object listing several by name. Only the second form can carry a pixel scale of its
        // own, which goes before the skeleton's.
        const bool isSet = worn.json().contains("attachments");
        if (isSet)
            worn.allowOnly({"attachments", "pixelScale"});
        const auto scale =
            isSet && worn.find("pixelScale") ? worn.find("pixelScale") : skeleton.find("pixelScale");
        const double pixelScale = scale ? scale->positive() : 1;
        const auto factor = skeleton.find("oversample");
        // Rounding up covers the whole canvas. The view is derived from the rounded size to keep
        // the scale exact: a width of 101 at scale 0.5 takes 51 pixels and shows 102 units.
        const Size size{static_cast<int>(std::ceil(canvas_[2] * pixelScale)),
                        static_cast<int>(std::ceil(canvas_[3] * pixelScale))};

        for (const auto& [name, layers] :
             isSet ? worn.at("attachments").members() : std::vector{std::pair{place.slot, worn}}) {
            // A null drawing makes no source and no attachment.
            if (layers.json().is_null())
                continue;
            place.name = name;
            Source source{.name = place.skin + "/" + place.slot + (name == place.slot ? "" : "/" + name),
                          .markup = Composer(bench.library, bench.recipe).compose(layers),
                          .view = {canvas_[0], canvas_[1], size.width / pixelScale, size.height / pixelScale},
                          .size = size,
                          .oversample = factor ? oversampleOf(*factor) : 2,
                          .trim = true};
            // The slot's pivot is copied with the attachment, so describe needs no lookup later.
            attachments_.push_back(
                {place, regionFor(std::move(source), pixelScale, sources), slotPivots_[place.slot]});
        }
    }

    // Drawings with equal digests share a region and are rendered and packed once. A new one is
    // added to the regions and the sources together, which keeps their indices equal.
    std::size_t regionFor(Source source, double pixelScale, std::vector<Source>& sources) {
        const std::string digest = source.digest();
        if (const auto same = std::ranges::find(regions_, digest, &Region::digest); same != regions_.end())
            return same - regions_.begin();
        // Atlas fields are separated by spaces, so a space in a name would split it. The region
        // takes the changed name, and the JSON refers to it by the same one.
        std::ranges::replace(source.name, ' ', '_');
        regions_.push_back({source.name, digest, pixelScale});
        sources.push_back(std::move(source));
        return regions_.size() - 1;
    }

    // Checks that each animated bone or slot exists and that its timelines suit it, then spells
    // out the keys. Bones and slots must have been read by now.
    Json readAnimation(const Field& animation) const {
        animation.allowOnly({"bones", "slots"});
        Json result = Json::object();
        for (const auto& [section, subjects] : animation.members()) {
            const bool movesBones = section == "bones";
            for (const auto& [name, timelines] : subjects.members()) {
                if (!(movesBones ? bonePivots_ : slotPivots_).contains(name))
                    timelines.fail(fmt::format("none of the {} has this name", section));
                if (movesBones)
                    timelines.allowOnly({"rotate", "translate", "scale"});
                else
                    timelines.allowOnly({"attachment", "color"});
                result[section][name] = fullTimelines(timelines);
            }
        }
        return result;
    }

    // Converts the trimmed pixel area to drawing units and measures its centre from the pivot.
    // With the canvas at 0, 0 and pixel scale 2, an area of 40 by 60 at 20, 10 is 20 by 30 units
    // around 20, 20; for a pivot at 15, 30 and data scale 1 that gives x 5 and y 10.
    Json describe(const Attachment& attachment, const Rect& area) const {
        const Region& region = regions_[attachment.region];
        const double width = area.size.width / region.pixelScale;
        const double height = area.size.height / region.pixelScale;
        const Point centre{canvas_[0] + area.x / region.pixelScale + width / 2,
                           canvas_[1] + area.y / region.pixelScale + height / 2};
        return {{"region", region.name},
                {"x", rounded((centre.x - attachment.pivot.x) * dataScale_)},
                {"y", rounded((attachment.pivot.y - centre.y) * dataScale_)},
                {"rotation", 0},
                {"width", rounded(width * dataScale_)},
                {"height", rounded(height * dataScale_)}};
    }

    // Has no extension; the endings of the JSON, atlas and page files are appended to it.
    std::string path_;
    // Left, top, width and height of the drawing, in its own units.
    std::vector<double> canvas_;
    // Multiplies offsets and sizes on their way into the JSON; pivots are kept unscaled.
    double dataScale_ = 1;
    // The sections exist from the start, so a skeleton without animations still gets an empty one.
    Json data_{{"bones", Json::array()},
               {"slots", Json::array()},
               {"skins", Json::object()},
               {"animations", Json::object()}};
    std::map<std::string, Point> bonePivots_;
    std::map<std::string, Point> slotPivots_;
    std::vector<Attachment> attachments_;
    // Parallel to the sources handed to the constructor and to the sprites received later.
    std::vector<Region> regions_;
};

} // namespace

Target planSkeleton(const Field& skeleton, const Workbench& bench) {
    skeleton.allowOnly({"path", "canvas", "origin", "pixelScale", "dataScale", "oversample", "bones", "slots",
                        "skins", "animations"});
    Target target;
    // Constructing the rig also fills the target's sources.
    Rig rig(skeleton, bench, target.sources);
    target.path = outputPath(skeleton);
    // The settings must be taken before the rig is moved into the target, where it serves as the
    // function that assembles the files.
    target.settings = rig.settings();
    target.assemble = std::move(rig);
    return target;
}

} // namespace morvane::bake
