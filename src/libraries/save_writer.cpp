#include "libraries/save_writer.hpp"

#include "libraries/library.hpp"
#include "platform/core/report.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace morvane {

namespace {

// Why the reader of a file would not take that text.
std::optional<std::string> faultOfText(const Loadsave::Check& check, std::string_view text) {
    const Json value = decodeJson(text);
    if (value.is_discarded() || value.is_null())
        return "it cannot be read as JSON";
    return check(value);
}

// Why an entry of a journal found at start-up may not replace its file: the game would not read it back.
std::optional<std::string> faultOfEntry(const SaveWriter::SavedFiles& savedFiles, const std::string& name,
                                        const Json& content) {
    const auto check = savedFiles.find(name);
    if (check == savedFiles.end())
        return "it names no file that the game saves";
    if (!content.is_string())
        return "it is not a text";
    return faultOfText(check->second, content.get_ref<const std::string&>());
}

} // namespace

SaveWriter::SaveWriter(Files& files) : files_(files) {
    thread_ = std::thread([this] { work(); });
}

SaveWriter::~SaveWriter() {
    {
        const std::lock_guard lock(mutex_);
        isClosing_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void SaveWriter::submit(Texts texts) {
    recoverOnce();
    {
        const std::lock_guard lock(mutex_);
        for (const auto& [name, text] : texts) {
            if (const auto record = unencoded_.find(name); record != unencoded_.end())
                retired_.push_back(std::move(unencoded_.extract(record).mapped()));
        }
        texts.merge(unwritten_);
        unwritten_ = std::move(texts);
        isRequested_ = true;
    }
    changed_.notify_all();
}

void SaveWriter::submit(Records records) {
    recoverOnce();
    {
        const std::lock_guard lock(mutex_);
        records.merge(unencoded_);
        unencoded_.swap(records);
        for (auto& [name, replaced] : records)
            retired_.push_back(std::move(replaced));
        isRequested_ = true;
    }
    changed_.notify_all();
}

bool SaveWriter::flush() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !isRequested_ && !isWriting_; });
    return unwritten_.empty();
}

bool SaveWriter::writeNow(std::string_view name, std::string_view text) {
    recoverOnce();
    flush();
    // The worker is idle, and stays so until this thread submits again.
    const std::lock_guard lock(mutex_);
    Texts texts = unwritten_;
    texts.insert_or_assign(std::string(name), text);
    if (!commit(texts))
        return false;
    unwritten_.clear();
    return true;
}

std::optional<std::string> SaveWriter::unwritten(std::string_view name) {
    std::shared_ptr<const DeferredText> record;
    {
        const std::lock_guard lock(mutex_);
        if (const auto found = unencoded_.find(name); found != unencoded_.end())
            record = found->second;
        else if (const auto text = unwritten_.find(name); text != unwritten_.end())
            return text->second;
        else
            return std::nullopt;
    }
    // Made here if the writer has not come to it yet; the writer then takes the same text.
    return record->get();
}

bool SaveWriter::hasUnwritten(std::string_view name) {
    const std::lock_guard lock(mutex_);
    return unencoded_.contains(name) || unwritten_.contains(name);
}

// A file that its reader takes is at most `Loadsave::LargestFile` bytes of JSON, which is valid UTF-8 whose
// only control characters are white space, so escaping it at worst doubles it (a quote, a backslash or a line
// feed becomes two bytes). Each entry adds its name, four quotes, a colon and a comma, and the whole two
// braces: about 32 MiB for each file that the game saves. Only a journal that is there is read, and only as
// far as it goes.
std::size_t SaveWriter::largestJournal(const SavedFiles& savedFiles) {
    std::size_t largest = 2;
    for (const auto& [name, check] : savedFiles)
        largest += 2 * Loadsave::LargestFile + 2 * name.size() + 6;
    return largest;
}

void SaveWriter::recover(const SavedFiles& savedFiles) {
    if (std::exchange(isRecovered_, true))
        return;
    const FileText found = files_.readAtMost(JournalName, largestJournal(savedFiles));
    if (found.isAbsent())
        return;
    hasJournal_ = true;
    if (!found.text) {
        keepJournalAside(std::nullopt, found.fault);
        return;
    }
    const Json journal = decodeJson(*found.text);
    if (!journal.is_object()) {
        keepJournalAside(found.text, "it cannot be read as JSON");
        return;
    }

    Texts texts;
    int refused = 0;
    for (const auto& [name, content] : journal.items()) {
        if (const auto fault = faultOfEntry(savedFiles, name, content)) {
            report(
                fmt::format("{}: the entry for {} is refused, as {}", JournalName, encodeJson(name), *fault));
            ++refused;
        } else {
            texts.emplace(name, content.get<std::string>());
        }
    }
    if (refused > 0) {
        keepJournalAside(found.text, fmt::format("{} of its entries refused, so none has landed", refused));
        return;
    }
    for (const auto& [name, text] : texts)
        keepRefusedAside(name, savedFiles.at(name));
    unwritten_ = std::move(texts);
    if (apply(unwritten_))
        unwritten_.clear();
}

// What the game has not read yet, since the journal stands in for it, is looked at here. That a damaged file
// could not be moved aside in an earlier run is not remembered, so this is how it is kept before it is
// replaced.
void SaveWriter::keepRefusedAside(std::string_view name, const Loadsave::Check& check) {
    const FileText found = files_.readAtMost(name, Loadsave::LargestFile);
    if (found.isAbsent())
        return;
    if (const std::optional<std::string> fault = found.text ? faultOfText(check, *found.text) : found.fault)
        files_.keepDamaged(name, *fault, found.text);
}

// Without the game's files, every entry is refused.
void SaveWriter::recoverOnce() {
    recover({});
}

void SaveWriter::keepJournalAside(const std::optional<std::string>& text, std::string_view reason) {
    files_.keepDamaged(JournalName, reason, text);
    hasJournal_ = files_.exists(JournalName);
}

void SaveWriter::work() {
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [this] { return isRequested_ || isClosing_; });
        if (!isRequested_)
            return;
        isWriting_ = true;
        encodeRecords(lock);
        // Any that came meanwhile are made first, so that they land with the rest of their set.
        if (!unencoded_.empty())
            continue;
        const Texts texts = unwritten_;
        isRequested_ = false;

        lock.unlock();
        const bool isWritten = commit(texts);
        lock.lock();

        // If more was submitted meanwhile it has been merged in, and the next round takes it all.
        if (isWritten && !isRequested_)
            unwritten_.clear();
        isWriting_ = false;
        changed_.notify_all();
    }
}

// Without the lock meanwhile. A record replaced in the meantime is left for the next round.
void SaveWriter::encodeRecords(std::unique_lock<std::mutex>& lock) {
    Records records = unencoded_;
    std::vector<std::shared_ptr<const DeferredText>> retired;
    retired.swap(retired_);
    lock.unlock();
    retired.clear();
    Texts texts;
    for (const auto& [name, record] : records)
        texts.emplace(name, record->get());
    lock.lock();
    for (auto& [name, text] : texts) {
        const auto found = unencoded_.find(name);
        if (found == unencoded_.end() || found->second != records.at(name))
            continue;
        unwritten_.insert_or_assign(name, std::move(text));
        unencoded_.erase(found);
    }
    // The last copies go here, away from the game's thread.
    lock.unlock();
    records.clear();
    lock.lock();
}

bool SaveWriter::commit(const Texts& texts) {
    if (texts.size() > 1 || hasJournal_) {
        if (!writeText(files_, JournalName, encodeJson(Json(texts))))
            return false;
        hasJournal_ = true;
    }
    return apply(texts);
}

bool SaveWriter::apply(const Texts& texts) {
    if (!replace(texts))
        return false;
    if (!hasJournal_)
        return true;
    // The files have landed, so a journal that outlasts them only plays them again at the next start.
    const std::error_code error = files_.remove(JournalName);
    if (error && files_.exists(JournalName)) {
        report(fmt::format("{} could not be removed ({}), so it is played again at the next start",
                           JournalName, error.message()));
        return false;
    }
    if (error && error != std::errc::no_such_file_or_directory)
        report(fmt::format("the removal of {} may not last ({}), so a start may play it again", JournalName,
                           error.message()));
    hasJournal_ = false;
    return true;
}

bool SaveWriter::replace(const Texts& texts) {
    for (const auto& [name, text] : texts) {
        const auto known = onDisk_.find(name);
        if (known != onDisk_.end() && known->second == text && files_.exists(name))
            continue;
        if (!writeText(files_, name, text))
            return false;
        onDisk_.insert_or_assign(name, text);
    }
    return true;
}

} // namespace morvane
