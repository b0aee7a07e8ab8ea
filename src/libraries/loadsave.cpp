/*
 * Reads and writes JSON files, sending documents through a background writer and other folders
 * straight to `Files`. The writer exists from `finishLastSave` on, and saving to the documents
 * folder needs it. Reads ask the writer for text that is still waiting before they turn to the
 * disk, so a caller sees its own latest save.
 */
#include "libraries/loadsave.hpp"

#include "libraries/library.hpp"
#include "libraries/print.hpp"
#include "libraries/save_writer.hpp"
#include "platform/core/report.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <stdexcept>

namespace morvane {

// If `make_` throws, `call_once` leaves the flag unset and the next call tries again.
const std::string& DeferredText::get() const {
    std::call_once(isMade_, [this] {
        text_ = make_();
        make_ = nullptr;
    });
    return text_;
}

Loadsave::Loadsave(Files& files, const Print& print) : files_(files), print_(print) {}

Loadsave::~Loadsave() = default;

void Loadsave::finishLastSave(const SavedFiles& savedFiles) {
    // A second call keeps the writer that is there, along with what it has queued.
    if (!writer_)
        writer_ = std::make_unique<SaveWriter>(files_, savedFiles);
}

// A save before the last one is finished would judge its journal without the files that it may hold, or
// write over it unplayed. That is a fault of the program's order, not of the disk.
SaveWriter& Loadsave::writer() {
    if (!writer_)
        throw std::logic_error("a save was asked for before the last one was finished");
    return *writer_;
}

bool Loadsave::saveTable(const Json& value, std::string_view name, Folder folder) {
    const std::string text = encodeJson(value);
    if (folder == Folder::Documents)
        return writer().writeNow(name, text);
    return writeText(files_, name, text, folder);
}

void Loadsave::saveTogether(Texts texts) {
    writer().submit(std::move(texts));
}

void Loadsave::saveTogether(Records records) {
    writer().submit(std::move(records));
}

bool Loadsave::flush() {
    // Without a writer nothing can be waiting, so that counts as success.
    return !writer_ || writer_->flush();
}

Json Loadsave::loadTable(std::string_view name, Folder folder) {
    const auto text =
        folder == Folder::Documents ? readText(name).text : files_.readAtMost(name, LargestFile, folder).text;
    if (!text) {
        print_(fmt::format("WARNING: {} {}", folder == Folder::Resource ? "not exists" : "can't load", name));
        return nullptr;
    }
    Json value = decodeJson(*text);
    // Text that does not parse becomes null, as a missing file does, but without the warning
    // above.
    return value.is_discarded() ? Json() : std::move(value);
}

FileText Loadsave::readText(std::string_view name) {
    if (auto text = writer_ ? writer_->unwritten(name) : std::nullopt)
        return {.text = std::move(text)};
    return files_.readSaved(name, LargestFile);
}

bool Loadsave::exists(std::string_view name) {
    return (writer_ && writer_->hasUnwritten(name)) || files_.exists(name);
}

bool Loadsave::removeFile(std::string_view name, Folder folder) {
    // Saves still waiting go to disk first, since one written after the removal would bring the
    // file back. If they can't be written, the file is left in place.
    if (folder == Folder::Documents && !flush())
        return false;
    return !files_.remove(name, folder);
}

void Loadsave::keepDamaged(std::string_view name, std::string_view reason) {
    files_.keepDamaged(name, reason, readText(name).text);
}

} // namespace morvane
