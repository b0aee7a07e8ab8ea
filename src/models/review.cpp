#include "models/review.hpp"

#include "libraries/library.hpp"
#include "libraries/loadsave.hpp"

namespace morvane {

namespace {

constexpr std::string_view FileName = "review.txt";
// The game writes "true" or "false"; a longer file is not one of its own.
constexpr std::size_t LargestFile = 16;

} // namespace

Review::Review(Files& files) : files_(files) {
    const FileText found = files.readAtMost(FileName, LargestFile);
    isReviewed = found.text == "true";
    if (!found.text && !found.isAbsent())
        unkept_ = found.fault;
    keepAside();
}

void Review::save() {
    if (keepAside())
        writeText(files_, FileName, isReviewed ? "true" : "false");
}

bool Review::keepAside() {
    if (unkept_ && files_.exists(FileName) && !keepDamaged(files_, FileName, *unkept_, std::nullopt))
        return false;
    unkept_.reset();
    return true;
}

} // namespace morvane
