/*
 * Keeps popup pictures in the temporary folder within Bound bytes and gives out pins that hold
 * them there. store() puts the bytes in memory and posts the write; until that is done, read()
 * answers from memory. The pins and the posted jobs share one State under its mutex. The jobs list
 * the folder before they first count it, and then remove the least recently used unpinned files to
 * make room.
 */
#include "libraries/ads/popup_pictures.hpp"

#include "platform/core/report.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

namespace morvane {

namespace fs = std::filesystem;

PopupPictures::Pin::Pin(std::shared_ptr<State> state, std::string name)
    : state_(std::move(state)), name_(std::move(name)) {
    // The count goes up and the presence is looked up under one lock, so makeRoom() cannot take
    // the file in between. isKept_ tells what was true at this moment and is not updated later.
    const std::scoped_lock lock(state_->mutex);
    ++state_->pins[name_];
    isKept_ = state_->isKept(name_);
}

// The pin held so far is counted down first. The other's count moves over unchanged, and its null
// state makes its own release do nothing.
PopupPictures::Pin& PopupPictures::Pin::operator=(Pin&& other) noexcept {
    if (this != &other) {
        release();
        state_ = std::move(other.state_);
        name_ = std::move(other.name_);
        isKept_ = std::exchange(other.isKept_, false);
    }
    return *this;
}

void PopupPictures::Pin::release() {
    if (!state_)
        return;
    const std::scoped_lock lock(state_->mutex);
    // Erased at zero, not left there, because makeRoom() only asks whether the name is present in
    // pins.
    if (const auto found = state_->pins.find(name_); found != state_->pins.end() && --found->second == 0)
        state_->pins.erase(found);
    state_.reset();
    isKept_ = false;
}

PopupPictures::PopupPictures(Files& files) : state_(std::make_shared<State>(files)), writer_({}) {}

PopupPictures::Pin PopupPictures::store(const std::string& name, std::string_view bytes) {
    auto kept = std::make_shared<const std::string>(bytes);
    {
        const std::scoped_lock lock(state_->mutex);
        // Counts what cannot be removed: waiting writes and pinned files. A pinned file of the
        // same name is left out, since the new one replaces it.
        std::uintmax_t pinned = state_->unwrittenBytes;
        for (const auto& [each, count] : state_->pins) {
            const auto entry = state_->entries.find(each);
            pinned += entry != state_->entries.end() && each != name ? entry->second.bytes : 0;
        }
        // Capping the sum at Bound stops the unsigned subtraction from wrapping: with a bound of
        // 10 and 12 pinned, the room is 0 and not a huge number.
        if (bytes.size() > Bound - std::min(pinned, Bound))
            return {};
        auto& unwritten = state_->unwritten[name];
        // A waiting picture of the same name is counted out, so replacing 5 bytes with 3 lowers
        // the total by 2.
        state_->unwrittenBytes += bytes.size() - (unwritten ? unwritten->size() : 0);
        unwritten = kept;
    }
    // Pinned before the write is posted, so no job can remove the file between its writing and the
    // pin. The scope above has ended because the pin locks the mutex itself.
    Pin pin(state_, name);
    writer_.post([state = state_, name, kept] { state->write(name, kept); });
    return pin;
}

PopupPictures::Pin PopupPictures::find(const std::string& name) {
    return {state_, name};
}

std::optional<std::string> PopupPictures::read(const std::string& name) const {
    {
        const std::scoped_lock lock(state_->mutex);
        if (const auto found = state_->unwritten.find(name); found != state_->unwritten.end())
            return *found->second;
    }
    // Read without the lock, so only a pin keeps the file from being removed meanwhile.
    return state_->files.readAtMost(name, LargestPicture, Folder::Temporary).text;
}

void PopupPictures::use(const std::string& name) {
    writer_.post([state = state_, name] { state->touch(name); });
}

// Called with the mutex held.
bool PopupPictures::State::isKept(const std::string& name) const {
    // Until the folder is listed nothing has been removed from it.
    return unwritten.contains(name) || entries.contains(name) ||
           (!isListed && files.exists(name, Folder::Temporary));
}

// Whatever lies in the folder counts, drafts that a stopped run left included. The time of a file's last
// change stands for its last use, since each use sets it.
void PopupPictures::State::listFolder() {
    if (isListed)
        return;
    std::vector<std::tuple<fs::file_time_type, std::string, std::uintmax_t>> found;
    std::error_code error;
    for (fs::directory_iterator file(files.pathOf(".", Folder::Temporary), error), end; !error && file != end;
         file.increment(error)) {
        std::error_code ignored;
        if (file->is_regular_file(ignored))
            found.emplace_back(file->last_write_time(ignored), file->path().filename().string(),
                               file->file_size(ignored));
    }
    // Oldest first, so that the use numbers given below rise with the time of last use and removal
    // goes on in the order of the earlier run.
    std::ranges::sort(found);
    const std::scoped_lock lock(mutex);
    for (const auto& [time, name, bytes] : found) {
        entries[name] = {.bytes = bytes, .lastUse = ++uses};
        folderBytes += bytes;
    }
    isListed = true;
}

// A file of the same name gives way to it. One that could not be written is removed with what it replaced, so
// that what is counted is what the folder holds.
void PopupPictures::State::write(const std::string& name, const std::shared_ptr<const std::string>& bytes) {
    listFolder();
    {
        const std::scoped_lock lock(mutex);
        // The old file's bytes are counted out before room is made, so a replacement does not push
        // out others for space that it frees itself. The name is still in unwritten, so it counts
        // as kept meanwhile.
        if (const auto kept = entries.find(name); kept != entries.end()) {
            folderBytes -= kept->second.bytes;
            entries.erase(kept);
        }
    }
    makeRoom(bytes->size());
    std::error_code error;
    {
        const std::scoped_lock lock(mutex);
        // Still true when the files left are all pinned, because makeRoom() then gives up.
        if (folderBytes + bytes->size() > Bound)
            error = std::make_error_code(std::errc::no_space_on_device);
    }
    if (!error)
        error = files.write(name, *bytes, Folder::Temporary);
    if (error) {
        report(fmt::format("WARN: can't keep a popup's picture: {} ({})", name, error.message()));
        files.remove(name, Folder::Temporary);
    }
    const std::scoped_lock lock(mutex);
    if (!error) {
        entries[name] = {.bytes = bytes->size(), .lastUse = ++uses};
        folderBytes += bytes->size();
    }
    // A later store of the same name waits behind this one, and stays unwritten until its own turn.
    if (const auto waiting = unwritten.find(name); waiting != unwritten.end() && waiting->second == bytes) {
        unwrittenBytes -= bytes->size();
        unwritten.erase(waiting);
    }
}

void PopupPictures::State::touch(const std::string& name) {
    listFolder();
    {
        const std::scoped_lock lock(mutex);
        const auto kept = entries.find(name);
        // A picture that has been removed since the job was posted is left alone.
        if (kept == entries.end())
            return;
        kept->second.lastUse = ++uses;
    }
    std::error_code ignored;
    // Carries the use over to the next run, where listFolder() sorts by this time.
    fs::last_write_time(files.pathOf(name, Folder::Temporary), fs::file_time_type::clock::now(), ignored);
}

// Removes one file each round, the unpinned one with the lowest use number, until the bytes fit or
// only pinned files remain. The caller must check which of the two it was.
void PopupPictures::State::makeRoom(std::uintmax_t bytes) {
    for (;;) {
        std::string oldest;
        {
            const std::scoped_lock lock(mutex);
            std::uint64_t oldestUse = 0;
            for (const auto& [name, entry] : entries) {
                if (!pins.contains(name) && (oldest.empty() || entry.lastUse < oldestUse)) {
                    oldest = name;
                    oldestUse = entry.lastUse;
                }
            }
            if (folderBytes + bytes <= Bound || oldest.empty())
                return;
            // The entry goes before the file does, so a pin taken in between already sees the
            // picture as not kept.
            folderBytes -= entries[oldest].bytes;
            entries.erase(oldest);
        }
        files.remove(oldest, Folder::Temporary);
    }
}

} // namespace morvane
