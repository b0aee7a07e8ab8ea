#include "platform/display/display.hpp"

#include <utility>

namespace morvane {

Display::Display(GameClock& clock, Random& random, Files& files, Graphics& graphics, Size content)
    : clock_(clock), random_(random), files_(files), graphics_(graphics), content_(content),
      textures_(graphics, files), sweeping_(clock.everyFrame([this](Milliseconds) { sweep(); })),
      tweens_(clock), root_(*this), scenes_(root_.add<Group>()), top_(root_.add<Group>()),
      alerts_(root_.add<Group>()), input_(root_, clock) {}

Display::~Display() {
    clear();
}

void Display::clear() {
    for (Group* layer : {&alerts_, &top_, &scenes_})
        layer->removeChildren();
    destroyDiscarded();
}

void Display::discard(std::unique_ptr<Node> node) {
    if (node)
        discarded_.push_back(std::move(node));
}

void Display::sweep() {
    destroyDiscarded();
    textures_.trim();
}

void Display::destroyDiscarded() {
    // A destructor may remove further nodes.
    while (!discarded_.empty())
        std::exchange(discarded_, {}).clear();
}

} // namespace morvane
