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

// The longest part of a refused entry's name that is said: a name that the game did not write may be of any
// length.
constexpr std::size_t LongestNameSaid = 64;

std::string nameToSay(std::string_view name) {
    if (name.size() <= LongestNameSaid)
        return encodeJson(Json(std::string(name)));
    return encodeJson(Json(std::string(name.substr(0, LongestNameSaid)))) + "...";
}

// The entries of a journal, or the first one that was refused, and why.
struct JournalEntries {
    SaveWriter::Texts texts; // of the files that the game saves, each as its reader would take it
    std::optional<std::pair<std::string, std::string>> refused;
};

// Reads a journal entry by entry, from the file as it comes, without building the document, and judges each
// entry as it is read. Its entries hold one moment, so the first that could not land ends the reading there:
// nothing after it is read, and what was read costs no more than its own text.
class JournalReader {
public:
    explicit JournalReader(const SaveWriter::SavedFiles& savedFiles) : savedFiles_(savedFiles) {}

    // Nothing if the text is not one JSON object, as far as it was read.
    static std::optional<JournalEntries> read(std::istream& text, const SaveWriter::SavedFiles& savedFiles) {
        JournalReader reader(savedFiles);
        const bool isRead = Json::sax_parse(text, &reader);
        if (reader.entries_.refused || (isRead && reader.isClosed_))
            return std::move(reader.entries_);
        return std::nullopt;
    }

    bool start_object(std::size_t /*size*/) {
        if (isOpen_)
            return refuse("it is not a text");
        isOpen_ = true;
        return true;
    }
    bool key(std::string& name) {
        name_ = std::move(name);
        return true;
    }
    bool string(std::string& text) {
        if (!isOpen_)
            return false;
        const auto check = savedFiles_.find(name_);
        if (check == savedFiles_.end())
            return refuse("it names no file that the game saves");
        if (text.size() > Loadsave::LargestFile)
            return refuse(fmt::format("it is larger than {} bytes", Loadsave::LargestFile));
        if (auto fault = faultOfText(check->second, text))
            return refuse(std::move(*fault));
        entries_.texts.insert_or_assign(name_, std::move(text));
        return true;
    }
    bool end_object() {
        isClosed_ = true;
        return true;
    }

    bool null() { return refuse("it is not a text"); }
    bool boolean(bool /*value*/) { return refuse("it is not a text"); }
    bool number_integer(Json::number_integer_t /*value*/) { return refuse("it is not a text"); }
    bool number_unsigned(Json::number_unsigned_t /*value*/) { return refuse("it is not a text"); }
    bool number_float(Json::number_float_t /*value*/, const std::string& /*text*/) {
        return refuse("it is not a text");
    }
    bool binary(Json::binary_t& /*value*/) { return refuse("it is not a text"); }
    bool start_array(std::size_t /*size*/) { return refuse("it is not a text"); }
    bool end_array() { return false; }
    bool parse_error(std::size_t /*at*/, const std::string& /*token*/,
                     const nlohmann::detail::exception& /*error*/) {
        return false;
    }

private:
    // Stops the reading. Outside one object, the journal cannot be read as JSON.
    bool refuse(std::string fault) {
        if (!isOpen_)
            return false;
        if (!savedFiles_.contains(name_))
            fault = "it names no file that the game saves";
        entries_.refused.emplace(std::move(name_), std::move(fault));
        return false;
    }

    const SaveWriter::SavedFiles& savedFiles_;
    JournalEntries entries_;
    std::string name_;
    bool isOpen_ = false;
    bool isClosed_ = false;
};

} // namespace

SaveWriter::SaveWriter(Files& files, const SavedFiles& savedFiles) : files_(files) {
    recover(savedFiles);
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
    // Every file of the save is read once before anything is written, so that a start that cannot read one
    // ends before the journal, a damaged file kept aside or a migration has changed any other.
    for (const auto& [name, check] : savedFiles)
        files_.readSaved(name, Loadsave::LargestFile);
    std::optional<JournalEntries> journal;
    const FileText found =
        files_.readSavedThrough(JournalName, largestJournal(savedFiles),
                                [&](std::istream& text) { journal = JournalReader::read(text, savedFiles); });
    if (found.isAbsent())
        return;
    hasJournal_ = true;
    if (!found.text)
        return keepJournalAside(found.fault);
    if (!journal)
        return keepJournalAside("it cannot be read as JSON");
    if (const auto& refused = journal->refused) {
        return keepJournalAside(fmt::format("the entry for {} is refused, as {}, so none has landed",
                                            nameToSay(refused->first), refused->second));
    }
    for (const auto& [name, text] : journal->texts)
        keepRefusedAside(name, savedFiles.at(name));
    unwritten_ = std::move(journal->texts);
    if (apply(unwritten_))
        unwritten_.clear();
}

// What the game has not read yet, since the journal stands in for it, is looked at here. That a damaged file
// could not be moved aside in an earlier run is not remembered, so this is how it is kept before it is
// replaced.
void SaveWriter::keepRefusedAside(std::string_view name, const Loadsave::Check& check) {
    const FileText found = files_.readSaved(name, Loadsave::LargestFile);
    if (found.isAbsent())
        return;
    if (const std::optional<std::string> fault = found.text ? faultOfText(check, *found.text) : found.fault)
        files_.keepDamaged(name, *fault, found.text);
}

void SaveWriter::keepJournalAside(std::string_view reason) {
    files_.keepDamaged(JournalName, reason);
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
