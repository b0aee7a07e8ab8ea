#pragma once

#include "platform/display/canvas.hpp"

#include <string>
#include <vector>

namespace morvane {

class Files;
class Textures;

// A picture, or a part of one, ready to be drawn. One without a texture draws nothing.
struct Frame {
    Frame() = default;
    explicit Frame(std::shared_ptr<Texture> whole);

    // Stretched over the box, with any trimmed margin restored.
    void draw(Canvas& canvas, const Pen& pen, const Rect& box) const;

    std::shared_ptr<Texture> texture;
    Size size;
    Rect uv{0, 0, 1, 1};
    Rect stored{0, 0, 1, 1}; // the share of the full size that the texture holds
};

// The named frames of one picture, as the JSON file beside it lists them.
class Sheet {
public:
    Sheet(Textures& textures, Files& files, std::string path);

    bool has(std::string_view name) const { return find(name) != nullptr; }
    std::vector<std::string> names() const;
    // Empty, and reported once as missing, for a name that the sheet lacks.
    Frame frame(std::string_view name) const;
    // The whole picture, loaded now; null if it is missing.
    std::shared_ptr<Texture> load() const;

private:
    struct Record {
        std::string name;
        Rect rect;
        Point source;
        Size size;
    };

    const Record* find(std::string_view name) const;

    Textures& textures_;
    Files& files_;
    std::string path_;
    std::vector<Record> records_;
};

} // namespace morvane
