#pragma once

#include <optional>
#include <string>

namespace morvane {

class Files;

// Whether the player has gone to write a review, and so is not asked again. A file that cannot be read is
// kept aside, and is not written over until it has been.
class Review {
public:
    explicit Review(Files& files);

    void update(bool value) { isReviewed = value; }
    void save();

    bool isReviewed = false;

private:
    // False while a damaged file is still in the way.
    bool keepAside();

    Files& files_;
    std::optional<std::string> unkept_; // why the file is damaged, until it has been moved
};

} // namespace morvane
