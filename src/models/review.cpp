#include "models/review.hpp"

#include "libraries/library.hpp"

namespace morvane {

namespace {

constexpr std::string_view FileName = "review.txt";
// The game writes "true" or "false"; a longer file is not one of its own.
constexpr std::size_t LargestFile = 16;

} // namespace

Review::Review(Files& files) : files_(files) {
    const FileText found = files.readSaved(FileName, LargestFile);
    isReviewed = found.text == "true";
    if (found.isDamaged())
        files.keepDamaged(FileName, found.fault);
}

void Review::save() {
    writeText(files_, FileName, isReviewed ? "true" : "false");
}

} // namespace morvane
