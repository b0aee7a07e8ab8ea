#pragma once

#include "config/config.hpp"
#include "libraries/event_dispatcher.hpp"
#include "platform/audio/audio.hpp"
#include "platform/display/display.hpp"
#include "platform/display/image.hpp"
#include "views/context.hpp"

namespace morvane {

// The base of every view: a group with the game's services at hand. A view builds itself in its constructor,
// `(Group& parent, const Context& context, ...)`, and is made with `parent.add<SomeView>(context, ...)`.
class View : public Group {
public:
    View(Group& parent, const Context& context) : Group(parent), context(context) {}

protected:
    // The text in the player's language.
    std::string tr(std::string_view key) const;
    Random& random() const { return display().random(); }
    Milliseconds now() const { return display().clock().now(); }
    // A whole number from `low` to `high`, as a coordinate.
    float randomBetween(int low, int high) const;

    // By its name in the audio folder. Sounds are cached, so there is nothing to hold or release.
    Sound sound(const std::string& name) const;
    Channel play(const std::string& name, const PlayOptions& options = {}) const;

    // An alert with the one button "閉じる". The title is translated here; a view that has been removed in
    // the meantime does not hear of the dismissal.
    void inform(std::string_view title, std::string message, Callback onDismiss = {});

    // Until the view is removed.
    template <Event E, class Listener>
    Task listen(EventDispatcher& dispatcher, Listener listener) {
        return keep(dispatcher.addEventListener<E>(std::move(listener)));
    }

    const Context& context;
};

// A picture of the images folder.
Image& newImage(Group& parent, const std::string& name);

} // namespace morvane
