#include "libraries/ads/popup_pictures.hpp"

#include "platform/core/report.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace morvane {

namespace fs = std::filesystem;

PopupPictures::PopupPictures(Files& files)
    : files_(files), worker_([this](const std::stop_token& stop) { work(stop); }) {}

bool PopupPictures::store(const std::string& name, std::string_view bytes) {
    {
        const std::scoped_lock lock(mutex_);
        if (bytes.size() > Bound - queuedBytes_)
            return false;
        queuedBytes_ += bytes.size();
        jobs_.push_back({name, std::make_shared<const std::string>(bytes)});
    }
    wake_.notify_one();
    return true;
}

bool PopupPictures::isKept(const std::string& name) const {
    return unwritten(name) || files_.exists(name, Folder::Temporary);
}

std::optional<std::string> PopupPictures::read(const std::string& name) const {
    if (const auto bytes = unwritten(name))
        return *bytes;
    return files_.readAtMost(name, LargestPicture, Folder::Temporary).text;
}

std::shared_ptr<const std::string> PopupPictures::unwritten(const std::string& name) const {
    const std::scoped_lock lock(mutex_);
    const auto newest = std::find_if(jobs_.rbegin(), jobs_.rend(),
                                     [&](const Job& job) { return job.name == name && job.bytes; });
    return newest == jobs_.rend() ? nullptr : newest->bytes;
}

void PopupPictures::use(const std::string& name) {
    {
        const std::scoped_lock lock(mutex_);
        jobs_.push_back({name, nullptr});
    }
    wake_.notify_one();
}

void PopupPictures::work(const std::stop_token& stop) {
    const auto isWanted = [&] { return !jobs_.empty() && !stop.stop_requested(); };
    for (std::unique_lock lock(mutex_); wake_.wait(lock, stop, isWanted);) {
        const Job job = jobs_.front();
        lock.unlock();
        listFolder();
        if (job.bytes)
            write(job.name, *job.bytes);
        else
            touch(job.name);
        lock.lock();
        queuedBytes_ -= job.bytes ? job.bytes->size() : 0;
        jobs_.pop_front();
    }
}

// Whatever lies in the folder counts, drafts that a stopped run left included. The time of a file's last
// change stands for its last use, since each use sets it.
void PopupPictures::listFolder() {
    if (std::exchange(isListed_, true))
        return;
    std::vector<std::pair<fs::file_time_type, std::string>> found;
    std::error_code error;
    for (fs::directory_iterator file(files_.pathOf(".", Folder::Temporary), error), end;
         !error && file != end; file.increment(error)) {
        std::error_code ignored;
        if (!file->is_regular_file(ignored))
            continue;
        const std::string name = file->path().filename().string();
        entries_[name].bytes = file->file_size(ignored);
        folderBytes_ += entries_[name].bytes;
        found.emplace_back(file->last_write_time(ignored), name);
    }
    std::ranges::sort(found);
    for (const auto& [time, name] : found)
        entries_[name].lastUse = ++uses_;
}

// A file of the same name gives way to it. One that could not be written is removed with what it replaced, so
// that what is counted is what the folder holds.
void PopupPictures::write(const std::string& name, const std::string& bytes) {
    if (const auto kept = entries_.find(name); kept != entries_.end()) {
        folderBytes_ -= kept->second.bytes;
        entries_.erase(kept);
    }
    makeRoom(bytes.size());
    if (const std::error_code error = files_.write(name, bytes, Folder::Temporary)) {
        report(fmt::format("WARN: can't keep a popup's picture: {} ({})", name, error.message()));
        files_.remove(name, Folder::Temporary);
        return;
    }
    entries_[name] = {.bytes = bytes.size(), .lastUse = ++uses_};
    folderBytes_ += bytes.size();
}

void PopupPictures::touch(const std::string& name) {
    const auto kept = entries_.find(name);
    if (kept == entries_.end())
        return;
    kept->second.lastUse = ++uses_;
    std::error_code ignored;
    fs::last_write_time(files_.pathOf(name, Folder::Temporary), fs::file_time_type::clock::now(), ignored);
}

void PopupPictures::makeRoom(std::uintmax_t bytes) {
    while (folderBytes_ + bytes > Bound && !entries_.empty()) {
        const auto oldest =
            std::ranges::min_element(entries_, {}, [](const auto& entry) { return entry.second.lastUse; });
        files_.remove(oldest->first, Folder::Temporary);
        folderBytes_ -= oldest->second.bytes;
        entries_.erase(oldest);
    }
}

} // namespace morvane
