#pragma once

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
    Files& files_;
};

} // namespace morvane
