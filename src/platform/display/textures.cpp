/*
 * Loads each picture once per path and keeps those that nobody holds any more while memory allows.
 * A load stamps its entry from a rising counter, and one for a new path first trims the unused
 * entries, least recently loaded first. Sheets are cached by path too, but not trimmed.
 */
#include "platform/display/textures.hpp"

#include "platform/core/files.hpp"
#include "platform/display/sheet.hpp"

#include <algorithm>
#include <vector>

namespace morvane {

namespace {

// Unused pictures are kept within both, so that those kept in case give way when many are in use at once.
constexpr std::size_t UnusedBudget = std::size_t{12} << 20U;
constexpr std::size_t WholeBudget = std::size_t{64} << 20U;

} // namespace

Textures::Textures(Graphics& graphics, Files& files) : graphics_(graphics), files_(files) {}

Textures::~Textures() = default;

std::shared_ptr<Texture> Textures::load(const std::string& path) {
    const auto [found, isNew] = textures_.try_emplace(path);
    Entry& entry = found->second;
    entry.lastUse = ++uses_;
    if (!isNew)
        return entry.texture;

    // The new entry is already in the map but holds no texture, so its use count is 0 and trimming
    // passes it over.
    trim();
    if (const auto file = files_.readResource(path))
        entry.texture = graphics_.decode(*file);
    // The empty entry stays, so later loads of this path return null without another read or
    // report.
    if (!entry.texture)
        files_.reportMissing(path);
    return entry.texture;
}

const Sheet& Textures::sheet(const std::string& path) {
    auto& sheet = sheets_[path];
    if (!sheet)
        sheet = std::make_unique<Sheet>(*this, files_, path);
    return *sheet;
}

void Textures::trim() {
    // Often, between frames, so the common case counts without gathering.
    const auto isUnused = [](const auto& entry) { return entry.second.texture.use_count() == 1; };
    std::size_t usedBytes = 0;
    std::size_t unusedBytes = 0;
    for (const auto& entry : textures_) {
        if (entry.second.texture)
            (isUnused(entry) ? unusedBytes : usedBytes) += entry.second.texture->bytes();
    }
    // With 20 MiB in use the budget is 12, with 60 it is 4. The inner minimum keeps the unsigned
    // subtraction from wrapping beyond 64.
    const std::size_t budget = std::min(UnusedBudget, WholeBudget - std::min(usedBytes, WholeBudget));
    if (unusedBytes <= budget)
        return;

    std::vector<decltype(textures_)::iterator> unused;
    for (auto entry = textures_.begin(); entry != textures_.end(); ++entry) {
        if (isUnused(*entry))
            unused.push_back(entry);
    }
    std::ranges::sort(unused, std::greater(), [](const auto& entry) { return entry->second.lastUse; });

    std::size_t bytes = 0;
    for (const auto& entry : unused) {
        bytes += entry->second.texture->bytes();
        // From newest to oldest, sizes of 5, 6 and 4 against a budget of 12 add up to 5, 11 and
        // 15, so only the last goes.
        if (bytes > budget)
            textures_.erase(entry);
    }
}

bool Textures::holds(const Texture* texture) const {
    return std::ranges::any_of(textures_,
                               [&](const auto& entry) { return entry.second.texture.get() == texture; });
}

} // namespace morvane
