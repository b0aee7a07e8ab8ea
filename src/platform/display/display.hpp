#pragma once

#include "platform/display/fonts.hpp"
#include "platform/display/glyph_atlas.hpp"
#include "platform/display/group.hpp"
#include "platform/display/input.hpp"
#include "platform/display/textures.hpp"

namespace morvane {

class Files;
class Random;
struct EmitterParameters;
struct SkeletonData;

// Resource files of one kind by their paths, each parsed once and then shared.
template <class Data>
using ParsedFiles = std::map<std::string, std::shared_ptr<const Data>>;

// The whole display: the root of the tree, and the services that every node may use. Its owner clears it
// before destroying anything that views refer to.
class Display {
public:
    Display(GameClock& clock, Random& random, Files& files, Graphics& graphics, Size content);
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;
    ~Display();

    GameClock& clock() const { return clock_; }
    Random& random() const { return random_; }
    Files& files() const { return files_; }
    Graphics& graphics() const { return graphics_; }
    Textures& textures() { return textures_; }
    ParsedFiles<SkeletonData>& skeletons() { return skeletons_; }
    ParsedFiles<EmitterParameters>& emitters() { return emitters_; }
    Fonts& fonts() { return fonts_; }
    GlyphAtlas& glyphAtlas() { return glyphAtlas_; }
    Tweens& tweens() { return tweens_; }
    Input& input() { return input_; }
    Rect content() const { return Rect::at({}, content_); }

    // The layers, from back to front: screens with their overlay, whatever lies on top of the whole display,
    // and alerts.
    Group& scenes() const { return scenes_; }
    Group& top() const { return top_; }
    Group& alerts() const { return alerts_; }

    void draw(Canvas& canvas) const { root_.render(canvas, Pen()); }
    void visit(const std::function<void(Node&)>& visitor) { root_.visit(visitor); }
    // Removes and destroys everything in the layers.
    void clear();

private:
    friend class Group;
    friend class Node;

    void discard(std::unique_ptr<Node> node);
    // Between frames: what was removed in the last one goes, and with it the pictures that it alone used.
    void sweep();
    void destroyDiscarded();

    GameClock& clock_;
    Random& random_;
    Files& files_;
    Graphics& graphics_;
    Size content_;
    Textures textures_;
    ParsedFiles<SkeletonData> skeletons_;
    ParsedFiles<EmitterParameters> emitters_;
    Fonts fonts_{files_};
    GlyphAtlas glyphAtlas_{graphics_};
    Handle sweeping_;
    Tweens tweens_;
    std::vector<std::unique_ptr<Node>> discarded_;
    Group root_;
    Group& scenes_;
    Group& top_;
    Group& alerts_;
    Input input_;
};

} // namespace morvane
