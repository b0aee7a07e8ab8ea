#pragma once

#include "platform/display/group.hpp"

namespace morvane {

// The one "loading" panel, on top of the whole display. From `showModal` to the end of its fade it swallows
// all input, so whoever shows it hides it on every outcome.
class LoadingModal {
public:
    explicit LoadingModal(Display& display) : display_(display) {}

    void showModal();
    void hideModal();

private:
    Display& display_;
    Ref<Group> modal_;
};

} // namespace morvane
