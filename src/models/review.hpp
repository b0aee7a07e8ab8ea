#pragma once

namespace morvane {

class Files;

// Whether the player has gone to write a review, and so is not asked again.
class Review {
public:
    explicit Review(Files& files);

    void update(bool value) { isReviewed = value; }
    void save();

    bool isReviewed;

private:
    Files& files_;
};

} // namespace morvane
