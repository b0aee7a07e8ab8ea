#pragma once

#include "models/share.hpp"
#include "views/ui/popup.hpp"

namespace morvane {

struct Post {
    Sns service; // Twitter or Facebook
    std::string message;
    std::string url;   // may be empty
    std::string image; // in the images folder
};

// Shows what is about to be shared, and opens the service's share page in the browser or is cancelled. It
// removes itself and reports which.
class ShareSheet : public Popup {
public:
    enum class Result { Opened, Cancelled };

    ShareSheet(Group& parent, const Context& context, const Post& post, std::function<void(Result)> listener);

private:
    void addPreview(const Post& post);
    void open(const std::string& page);
    void finish(Result result);

    std::function<void(Result)> listener_;
};

} // namespace morvane
