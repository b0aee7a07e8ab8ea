#pragma once

#include "platform/display/group.hpp"

#include <deque>
#include <string>

namespace morvane {

// The banner that slides down over the top edge. Announcements take their turns, and none is dropped.
class UpperTelopView : public Group {
public:
    struct Announcement {
        std::string title;
        std::string message;
        std::string iconFilename; // in the images folder
    };

    explicit UpperTelopView(Group& parent);

    void show(Announcement announcement);

private:
    Script announceAll();
    void write(const Announcement& announcement);

    std::deque<Announcement> queue_;
    Task announcing_;
};

} // namespace morvane
