#pragma once

#include "views/battlefield/battle_music.hpp"
#include "views/view.hpp"

namespace morvane {

enum class TimeOfDay { Daytime, Evening, Night };

// The landmark on the horizon, which names the place and chooses its music.
struct SceneryBase {
    const char* id;
    const char* title;
    Track track;
    bool hasMask = true;
};

// The backdrop of a battle: sky and clouds, base, ground and the band below. Each build draws a new one.
class SceneryView : public View {
public:
    SceneryView(Group& parent, const Context& context);

    const SceneryBase& base() const { return *base_; }

    void changeTime();
    // Either may draw the one that it has again.
    void changeBase();
    void changeGround();

private:
    // A picture, and the wash that the time of day lays over it.
    struct Layer {
        std::string folder;
        Image& picture;
        Image& wash;
    };

    Layer addLayer(const std::string& name, float top, float height);
    void showTime();
    static void show(const Layer& layer, const std::string& picture, const std::string& mask);

    TimeOfDay time_;
    const SceneryBase* base_ = nullptr;
    Image& sky_;
    Image& clouds_;
    Layer baseLayer_;
    Layer groundLayer_;
};

} // namespace morvane
