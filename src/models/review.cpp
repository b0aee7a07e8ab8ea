#include "models/review.hpp"

#include "libraries/library.hpp"

namespace morvane {

namespace {

constexpr std::string_view FileName = "review.txt";

} // namespace

Review::Review(Files& files) : isReviewed(readText(files, FileName) == "true"), files_(files) {}

void Review::save() {
    writeText(files_, FileName, isReviewed ? "true" : "false");
}

} // namespace morvane
