#pragma once

#include "models/share.hpp"
#include "platform/core/wall_clock.hpp"
#include "views/view.hpp"

namespace morvane {

// Shares the message and link of the share record, or the game's own while the server has sent none. It draws
// nothing itself, and waits for the outcome for as long as it lives.
class ShareView : public View {
public:
    // Hears of a share that was made; never of one that was cancelled.
    using Listener = std::function<void(Sns)>;

    ShareView(Group& parent, const Context& context, Listener listener = {});

    // Lets the player choose the network.
    void showAlert();
    void shareOn(Sns sns);

private:
    void onRemove() override { lineWatcher_.clear(); }
    void openSheet(Sns service);
    void line();
    void watchReturnFromLine();
    void returnFromLine();
    void report(Sns sns) const;
    std::string message() const;
    std::string url() const;

    Listener listener_;
    Ref<Group> sheet_;
    Scope lineWatcher_;
    std::optional<UnixTime> leftAt_;
};

} // namespace morvane
