#pragma once

#include "platform/display/canvas.hpp"

#include <map>
#include <string>

namespace morvane {

class Files;
class Sheet;

// The pictures and sheets in use, by their resource paths. Each is loaded once and shared. A picture that
// nothing uses any more is kept in case it is wanted again, within a budget that shrinks as the pictures in
// use grow; beyond it, the longest unused go.
class Textures {
public:
    Textures(Graphics& graphics, Files& files);
    ~Textures();

    // Null, and reported once, when the picture is missing or damaged.
    std::shared_ptr<Texture> load(const std::string& path);
    // By the path of its picture, which is not loaded until a frame is taken. A missing sheet has no frames.
    const Sheet& sheet(const std::string& path);
    // Lets go of the unused pictures beyond the budget. Loading does so too, but pictures fall out of use
    // whenever what shows them goes, so the display calls this between frames.
    void trim();
    // It is one of these pictures.
    bool holds(const Texture* texture) const;

private:
    struct Entry {
        std::shared_ptr<Texture> texture;
        std::uint64_t lastUse = 0;
    };

    Graphics& graphics_;
    Files& files_;
    std::map<std::string, Entry> textures_;
    std::map<std::string, std::unique_ptr<Sheet>> sheets_;
    std::uint64_t uses_ = 0;
};

} // namespace morvane
