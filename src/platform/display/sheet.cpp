/*
 * Reads the list of frames beside a picture and hands them out by name. The constructor keeps only
 * the records; the texture is requested from Textures whenever a frame or the whole picture is
 * asked for. A frame carries two rectangles of fractions: where its pixels lie in the texture, and
 * which part of its untrimmed size they cover. Drawing combines both.
 */
#include "platform/display/sheet.hpp"

#include "platform/core/files.hpp"
#include "platform/core/json.hpp"
#include "platform/display/textures.hpp"

#include <nlohmann/json.hpp>

namespace morvane {

namespace {

Rect shareOf(const Rect& part, Size whole) {
    return {part.left / whole.width, part.top / whole.height, part.right / whole.width,
            part.bottom / whole.height};
}

} // namespace

Frame::Frame(std::shared_ptr<Texture> whole)
    : texture(std::move(whole)), size(texture ? texture->size() : Size()) {}

void Frame::draw(Canvas& canvas, const Pen& pen, const Rect& box) const {
    if (!texture)
        return;
    // Maps the unit square onto the box. A frame 100 wide, trimmed to 60 at offset 20, stores 0.2
    // to 0.8, so in a box from 0 to 50 it fills 10 to 40.
    const Transform stretch = Transform::of({box.left, box.top}, 0, box.width(), box.height());
    pen.drawRect(canvas, texture.get(), stretch(stored), uv);
}

Sheet::Sheet(Textures& textures, Files& files, std::string path)
    : textures_(textures), files_(files), path_(std::move(path)) {
    const std::string descriptor = std::filesystem::path(path_).replace_extension(".json");
    try {
        const Json json = decodeJson(files.readResource(descriptor).value_or(""));
        // Records read before a faulty entry are kept, so a malformed list can still serve its
        // first frames.
        for (const Json& frame : json.at("frames")) {
            const Size kept{frame.at("width"), frame.at("height")};
            records_.push_back(
                {frame.at("name"),
                 Rect::at({frame.at("x"), frame.at("y")}, kept),
                 {frame.value("sourceX", 0.0F), frame.value("sourceY", 0.0F)},
                 {frame.value("sourceWidth", kept.width), frame.value("sourceHeight", kept.height)}});
        }
    } catch (const Json::exception&) {
        files.reportMissing(descriptor);
    }
}

std::vector<std::string> Sheet::names() const {
    std::vector<std::string> names;
    std::ranges::transform(records_, std::back_inserter(names), &Record::name);
    return names;
}

Frame Sheet::frame(std::string_view name) const {
    const Record* record = find(name);
    if (!record) {
        files_.reportMissing(path_ + "#" + std::string(name));
        return {};
    }
    Frame frame(load());
    // Must run before the size is replaced below, as `frame.size` is still that of the whole
    // texture here.
    if (frame.texture)
        frame.uv = shareOf(record->rect, frame.size);
    // Set even without a texture, so a missing picture keeps its listed size.
    frame.size = record->size;
    frame.stored =
        shareOf(Rect::at(record->source, {record->rect.width(), record->rect.height()}), record->size);
    return frame;
}

std::shared_ptr<Texture> Sheet::load() const {
    return textures_.load(path_);
}

const Sheet::Record* Sheet::find(std::string_view name) const {
    const auto found = std::ranges::find(records_, name, &Record::name);
    // The pointer stays valid because the records change only in the constructor. The first of two
    // equal names wins.
    return found == records_.end() ? nullptr : &*found;
}

} // namespace morvane
