/*
 * Keeps picture files by name, hands out textures decoded from them, and counts the bytes of both
 * against a budget that all `Pictures` share. A file is checked by its header and must find room
 * before it is stored; a texture must find room before it is decoded. `makeRoom()` may empty
 * other, hidden `Pictures`, but reserves nothing itself, so the caller books the bytes with
 * `take()` afterwards. What was emptied keeps its names and sizes.
 */
#include "platform/web/pictures.hpp"

#include "platform/core/report.hpp"
#include "platform/display/picture_header.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace morvane {

namespace {

// Over 8 million pixels, which at four bytes each are 32 MiB.
constexpr std::uint64_t PixelBudget = 2048 * 4096;
// Every scan of a progressive JPEG passes over the whole picture. A sound one has about ten.
constexpr int MaxScans = 64;

bool hasTooManyScans(std::string_view file) {
    constexpr std::string_view StartOfScan = "\xFF\xDA";
    int scans = 0;
    // The mark is sought in the whole file, so the scans of an embedded thumbnail count too.
    for (auto at = file.find(StartOfScan); at != file.npos; at = file.find(StartOfScan, at + 1))
        ++scans;
    return scans > MaxScans;
}

// None for anything but a picture.
std::optional<PictureHeader> headerOf(std::string_view file) {
    const auto header = readPictureHeader(file);
    if (!header || header->pixels() == 0 || (header->format == PictureFormat::Jpeg && hasTooManyScans(file)))
        return std::nullopt;
    return header;
}

} // namespace

bool PictureBudget::Shared::makeRoom(std::size_t more, const Pictures& asker, std::string_view name) {
    // A hidden view may take the room of those hidden before it, and one that is shown that of any hidden.
    std::vector<Pictures*> mayGo;
    std::size_t freed = 0;
    for (Pictures* each : all) {
        if (!each->isShown_ && each != &asker && each->held_ > 0 &&
            (asker.isShown_ || each->hiddenAt_ < asker.hiddenAt_)) {
            mayGo.push_back(each);
            freed += each->held_;
        }
    }
    // Nothing goes in vain.
    if (used + more > bytes + freed) {
        if (!std::exchange(isSaid, true))
            report(
                fmt::format("pictures from outside pass their budget of {} MiB, so some are not drawn, the "
                            "first {}",
                            bytes >> 20U, name.substr(0, 200)));
        return false;
    }
    std::ranges::sort(mayGo, {}, &Pictures::hiddenAt_);
    // Stops as soon as there is room. It needs no check for the end, because the test above has
    // shown that all of them together free enough.
    for (auto each = mayGo.begin(); used + more > bytes; ++each)
        (*each)->letGo();
    return true;
}

// Begins hidden, so it takes a number from the count as if it had just been hidden.
Pictures::Pictures(PictureBudget& budget) : budget_(budget.shared_), hiddenAt_(++budget_->hidings) {
    budget_->all.insert(this);
}

Pictures::~Pictures() {
    give(held_);
    // The budget holds plain pointers, so this one must be gone before the object is.
    budget_->all.erase(this);
}

bool Pictures::add(const std::string& name, std::string_view file) {
    // A name whose file was let go stays known and is refused here, so its picture comes back only
    // through a new `Pictures`.
    if (const auto found = entries_.find(name); found != entries_.end())
        return !found->second.file.empty();
    const auto header = headerOf(file);
    // The subtraction cannot wrap, as `pixels_` never passes the budget. `makeRoom()` comes last
    // because it may cost other views their pictures, which a file refused for its size must not
    // do.
    if (!header || header->pixels() > PixelBudget - pixels_ || !budget_->makeRoom(file.size(), *this, name))
        return false;
    pixels_ += header->pixels();
    take(file.size());
    entries_[name] = {.file = std::string(file),
                      .size = {static_cast<float>(header->width), static_cast<float>(header->height)},
                      .pixelBytes = bytesPerPixel(PixelFormat::Rgba) * header->pixels()};
    return true;
}

std::optional<Size> Pictures::sizeOf(const std::string& name) const {
    const auto found = entries_.find(name);
    return found == entries_.end() ? std::nullopt : std::optional(found->second.size);
}

std::shared_ptr<Texture> Pictures::texture(const std::string& name) {
    const auto found = entries_.find(name);
    if (!isShown_ || found == entries_.end() || found->second.file.empty())
        return nullptr;
    Entry& entry = found->second;
    // Without room this returns the null that `entry.texture` still is. Making room touches other
    // `Pictures`, so `entry` stays valid.
    if (entry.texture || !budget_->makeRoom(entry.pixelBytes, *this, name))
        return entry.texture;
    entry.texture = budget_->graphics.decodeOutside(entry.file);
    // Booked only if there is a texture, as `dropTextures()` gives back only for those. After a
    // failure the next call tries again.
    if (entry.texture)
        take(entry.pixelBytes);
    return entry.texture;
}

bool Pictures::isWaiting() const {
    return std::ranges::any_of(entries_, [](const auto& entry) {
        return entry.second.texture && entry.second.texture->isWaiting();
    });
}

std::optional<std::string> Pictures::damaged() const {
    const auto found = std::ranges::find_if(entries_, [](const auto& entry) {
        return entry.second.texture && entry.second.texture->isDamaged();
    });
    return found == entries_.end() ? std::nullopt : std::optional(found->first);
}

void Pictures::setShown(bool isShown) {
    if (isShown == isShown_)
        return;
    isShown_ = isShown;
    if (isShown)
        return;
    // A fresh number at each hiding puts this one last in the order in which views lose their
    // pictures.
    hiddenAt_ = ++budget_->hidings;
    dropTextures();
}

void Pictures::dropTextures() {
    for (auto& [name, entry] : entries_) {
        if (entry.texture)
            give(entry.pixelBytes);
        entry.texture.reset();
    }
}

void Pictures::letGo() {
    // Must come before the files go, and with them brings `held_` down to zero. The entries stay,
    // so `sizeOf()` still answers.
    dropTextures();
    for (auto& [name, entry] : entries_) {
        give(entry.file.size());
        entry.file = {};
    }
    hasLost_ = true;
}

// Both counts change together here and in `give()`, so `used` remains the sum of what all the
// `Pictures` hold.
void Pictures::take(std::size_t bytes) {
    held_ += bytes;
    budget_->used += bytes;
}

void Pictures::give(std::size_t bytes) {
    held_ -= bytes;
    budget_->used -= bytes;
}

} // namespace morvane
