#pragma once

#include "models/fighter.hpp"
#include "scenes/game/game_views.hpp"
#include "views/battlefield/battle.hpp"
#include "views/view.hpp"

#include <vector>

namespace morvane {

class TabContents;

// The base of the battle screen's units, each of which turns the model's events of one concern into changes
// on screen. A unit lives for one showing of the screen. Its constructor draws the fighter's state and
// subscribes, and its removal ends its subscriptions, its waits and whatever it still has playing.
class GameHandlers : public View {
public:
    // Unless the player has already reviewed the game.
    void requestReview();

protected:
    GameHandlers(Group& parent, const Context& context, GameViews& views)
        : View(parent, context), views(views), fighter(context.fighter) {}

    // A passing view in another group, which goes when this unit does, if it has not gone by then.
    template <class T, class... Arguments>
    T& lay(Group& layer, Arguments&&... arguments) {
        std::erase_if(laid_, [](const Ref<Node>& node) { return !node; });
        T& view = layer.add<T>(std::forward<Arguments>(arguments)...);
        laid_.emplace_back(view);
        return view;
    }

    TabContents& pages() const;
    void refreshMp();
    // Marks the tabs on which something new can be afforded.
    void refreshBadges();
    // For the time that a dialogue takes to come up.
    void filterTaps();

    GameViews& views;
    Fighter& fighter;

private:
    void onRemove() override;

    std::vector<Ref<Node>> laid_;
};

} // namespace morvane
