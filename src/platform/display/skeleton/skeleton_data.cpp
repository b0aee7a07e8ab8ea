/*
 * Turns the text of a skeleton file and its atlas into data whose names are resolved to indices
 * and whose animations know their length. A single reader takes atlas, bones, slots, skins and
 * animations in that order, because later stages look up names that earlier ones stored. An
 * unknown name throws and abandons the whole read, so the caller never receives half-filled data.
 */
#include "platform/display/skeleton/skeleton_data.hpp"

#include "platform/core/json.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>

namespace morvane {

namespace {

constexpr std::pair<std::string_view, Curve> CurveNames[] = {
    {"linear", Curve::Linear}, {"in", Curve::In},           {"out", Curve::Out},
    {"inOut", Curve::InOut},   {"stepped", Curve::Stepped},
};

// `nameOf` is a projection, either a member pointer or a function, that gives an element's name.
// With duplicates the first match counts.
template <class List, class Name>
std::size_t indexOf(const List& list, const std::string& name, Name nameOf) {
    const auto found = std::ranges::find(list, name, nameOf);
    if (found == std::end(list))
        throw std::runtime_error("unknown name " + name);
    return static_cast<std::size_t>(found - std::begin(list));
}

// A list or a map that may be left out.
const Json& sectionOf(const Json& record, const char* name) {
    // Static because a reference to it is returned. Being an empty object, it is looped over zero
    // times, and `attachmentIndex` takes it for no attachment since it is not a string.
    static const Json none = Json::object();
    return record.contains(name) ? record[name] : none;
}

Point readPair(const Json& record, const char* x, const char* y, float fallback) {
    return {record.value(x, fallback), record.value(y, fallback)};
}

// Values left out give a place that changes nothing: no offset, no turn, and a scale of 1.
BonePose readPlace(const Json& record) {
    return {readPair(record, "x", "y", 0), record.value("rotation", 0.0F),
            readPair(record, "scaleX", "scaleY", 1)};
}

Color readColor(const Json& record) {
    // Opaque white when left out, which leaves a colour multiplied by it unchanged. An array of
    // fewer than four numbers throws.
    const auto [r, g, b, a] = record.value("color", std::array<float, 4>{1, 1, 1, 1});
    return {r, g, b, a};
}

template <class Value, class Read>
void readTimeline(const Json& keys, std::size_t target, std::vector<Timeline<Value>>& timelines,
                  Seconds& duration, Read readValue) {
    // Adding no timeline here is what keeps the promise that each one has at least one key.
    if (keys.empty())
        return;
    auto& timeline = timelines.emplace_back(Timeline<Value>{target});
    for (const Json& key : keys) {
        const auto curve =
            indexOf(CurveNames, key.value("curve", "linear"), [](auto& row) { return row.first; });
        const Seconds time = key.value("time", 0.0);
        // Equal times are allowed: 0, 0.5, 0.5 passes, while 0.5, 0.2 throws.
        if (!timeline.keys.empty() && time < timeline.keys.back().time)
            throw std::runtime_error("keys out of order");
        timeline.keys.push_back({time, readValue(key), CurveNames[curve].second});
        // Shared by all timelines of the animation: if rotations end at 1 and colours at 1.5, it
        // lasts 1.5.
        duration = std::max(duration, time);
    }
}

class Reader {
public:
    // Callable only on a temporary, because the result is moved out and the reader is spent
    // afterwards.
    SkeletonData read(const Json& file, const std::string& atlas) && {
        readAtlas(atlas);
        for (const Json& bone : file.at("bones"))
            readBone(bone);
        for (const Json& slot : sectionOf(file, "slots"))
            readSlot(slot);
        for (const auto& [name, skin] : sectionOf(file, "skins").items())
            data_.skins[name] = readSkin(skin);
        for (const auto& [name, animation] : sectionOf(file, "animations").items())
            data_.animations[name] = readAnimation(name, animation);
        return std::move(data_);
    }

private:
    std::size_t boneIndex(const std::string& name) const {
        return indexOf(data_.bones, name, &SkeletonData::Bone::name);
    }

    std::size_t slotIndex(const std::string& name) const {
        return indexOf(data_.slots, name, &SkeletonData::Slot::name);
    }

    // Numbers a slot's attachments in the order they are first named, whether by the slot, a skin
    // or an animation. If the slot names "open" and a skin then "closed" and "open", they get 0, 1
    // and 0. A name that only an animation uses still gets an index, but no skin has an attachment
    // for it.
    int attachmentIndex(std::size_t slot, const Json& name) {
        if (!name.is_string())
            return SlotPose::NoAttachment;
        auto& names = data_.slots[slot].attachmentNames;
        // For a new name this equals the list's size, which is just the index it has once
        // appended.
        const auto index = std::ranges::find(names, name.get<std::string>()) - names.begin();
        if (index == std::ssize(names))
            names.push_back(name);
        return static_cast<int>(index);
    }

    void readAtlas(const std::string& atlas) {
        std::istringstream words(atlas);
        // Read word by word, so line breaks carry no meaning. "page a.png region arm 10 20 32 16"
        // puts `arm` on page 0 at (10, 20), 32 wide and 16 high.
        for (std::string kind, name; words >> kind >> name;) {
            if (kind == "page") {
                data_.pages.push_back(name);
                continue;
            }
            Point origin;
            Size size;
            words >> origin.x >> origin.y >> size.width >> size.height;
            // A region belongs to the latest page, so one must have come before it. The stream is
            // in a failed state if any of the four numbers was absent or unreadable.
            if (kind != "region" || !words || data_.pages.empty())
                throw std::runtime_error("bad atlas line for " + name);
            regions_[name] = {data_.pages.size() - 1, Rect::at(origin, size)};
        }
    }

    void readBone(const Json& record) {
        SkeletonData::Bone bone{record.at("name")};
        if (record.contains("parent"))
            bone.parent = boneIndex(record["parent"]);
        // The parent was looked up before this line, so a bone can name neither itself nor a later
        // one. Drawing relies on that order.
        data_.bones.push_back(std::move(bone));
        // Grows in step with the list of bones, so that one index serves both.
        data_.setUpPose.bones.push_back(readPlace(record));
    }

    void readSlot(const Json& record) {
        const std::size_t slot = data_.slots.size();
        data_.slots.push_back(
            {record.at("name"), boneIndex(record.at("bone")), record.value("blend", "") == "additive"});
        // The slot has to be in the list by now, as `attachmentIndex` stores the name in it.
        data_.setUpPose.slots.push_back(
            {attachmentIndex(slot, sectionOf(record, "attachment")), readColor(record)});
    }

    Skin readSkin(const Json& record) {
        Skin skin;
        for (const auto& [slotName, attachments] : record.items()) {
            const std::size_t slot = slotIndex(slotName);
            for (const auto& [name, attachment] : attachments.items())
                skin[{slot, attachmentIndex(slot, name)}] = readAttachment(attachment);
        }
        return skin;
    }

    Attachment readAttachment(const Json& record) const {
        const std::string region = record.at("region");
        if (!regions_.contains(region))
            throw std::runtime_error("unknown region " + region);
        // The copy brings the page and the rectangle. The size comes from the record, not the
        // region, so a picture may be stretched, and one region may serve several attachments.
        Attachment attachment = regions_.at(region);
        attachment.place = readPlace(record);
        attachment.size = {record.at("width").get<float>(), record.at("height").get<float>()};
        return attachment;
    }

    SkeletonAnimation readAnimation(const std::string& name, const Json& record) {
        SkeletonAnimation animation{name};
        Seconds& duration = animation.duration;
        for (const auto& [boneName, keys] : sectionOf(record, "bones").items()) {
            const std::size_t bone = boneIndex(boneName);
            readTimeline(sectionOf(keys, "rotate"), bone, animation.rotations, duration,
                         [](const Json& key) { return key.value("angle", 0.0F); });
            readTimeline(sectionOf(keys, "translate"), bone, animation.translations, duration,
                         [](const Json& key) { return readPair(key, "x", "y", 0); });
            readTimeline(sectionOf(keys, "scale"), bone, animation.scales, duration,
                         [](const Json& key) { return readPair(key, "x", "y", 1); });
        }
        for (const auto& [slotName, keys] : sectionOf(record, "slots").items()) {
            const std::size_t slot = slotIndex(slotName);
            readTimeline(sectionOf(keys, "color"), slot, animation.colors, duration, readColor);
            // A key without a name is not an error: it yields `NoAttachment`, which empties the
            // slot from then on.
            readTimeline(sectionOf(keys, "attachment"), slot, animation.attachments, duration,
                         [&](const Json& key) { return attachmentIndex(slot, sectionOf(key, "name")); });
        }
        return animation;
    }

    SkeletonData data_;
    std::map<std::string, Attachment> regions_;
};

} // namespace

SkeletonData SkeletonData::parse(std::string_view skeleton, const std::string& atlas) {
    return Reader().read(decodeJson(skeleton), atlas);
}

// The pointer leads into the map, so it is valid only as long as the data lives.
const Skin* SkeletonData::findSkin(const std::string& name) const {
    const auto found = skins.find(name);
    return found == skins.end() ? nullptr : &found->second;
}

const SkeletonAnimation* SkeletonData::findAnimation(const std::string& name) const {
    const auto found = animations.find(name);
    return found == animations.end() ? nullptr : &found->second;
}

} // namespace morvane
