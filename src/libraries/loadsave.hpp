#pragma once

#include "platform/core/files.hpp"
#include "platform/core/json.hpp"

#include <functional>
#include <map>
#include <memory>
#include <mutex>

namespace morvane {

class Print;
class SaveWriter;

// The text of a file, made once, by whichever thread asks for it first: normally the writer's, so that the
// game's thread only hands over a copy of its records. What `make` holds is let go of once it has run.
class DeferredText {
public:
    explicit DeferredText(std::function<std::string()> make) : make_(std::move(make)) {}

    const std::string& get() const;

private:
    mutable std::once_flag isMade_;
    mutable std::function<std::string()> make_;
    mutable std::string text_;
};

// One JSON text per file. In the documents folder a file is never half written, a set of files saved together
// lands whole or not at all, and reading gives what was last saved even if the disk has not caught up yet.
class Loadsave {
public:
    using Texts = std::map<std::string, std::string, std::less<>>;
    using Records = std::map<std::string, std::shared_ptr<const DeferredText>, std::less<>>;
    // Why the game would take a file's content as damaged; nothing if it would read it.
    using Check = std::function<std::optional<std::string>(const Json&)>;
    // Every file that the game saves, with the check of its reader.
    using SavedFiles = std::map<std::string, Check, std::less<>>;

    // A game of thirty hours, with two hundred swords, writes a journal of about 160 kB, its largest file.
    // A file a hundred times as large was not written by the game, and is not read.
    static constexpr std::size_t LargestFile = 16 << 20;

    Loadsave(Files& files, const Print& print);
    ~Loadsave();

    // Completes the save that the last run was stopped in the middle of, if every file in it would read
    // back. Called once, before anything is read or saved: a save before it throws `std::logic_error`.
    void finishLastSave(const SavedFiles& savedFiles);

    // Waits for the disk. A failure leaves the old file and is reported on stderr.
    bool saveTable(const Json& value, std::string_view name, Folder folder = Folder::Documents);
    // Returns at once; the files, by name, are written to the documents folder in the background.
    void saveTogether(Texts texts);
    // The same, for records whose texts are made in the background too.
    void saveTogether(Records records);
    // Waits until everything saved so far is on disk; false if some of it could not be written.
    bool flush();

    // Null when the file is absent, damaged or not JSON. A saved file that cannot be read for a while throws
    // `UnreadableSave`, as `Files::readSaved` does, and so does `readText`.
    Json loadTable(std::string_view name, Folder folder = Folder::Documents);
    // A saved file's newest text, or why it cannot be read.
    FileText readText(std::string_view name);
    bool exists(std::string_view name);
    bool removeFile(std::string_view name, Folder folder = Folder::Documents);

    // Keeps a saved file that cannot be used aside, as `Files::keepDamaged` does, with its newest text.
    void keepDamaged(std::string_view name, std::string_view reason);

private:
    SaveWriter& writer();

    Files& files_;
    const Print& print_;
    std::unique_ptr<SaveWriter> writer_; // made once the last save is finished
};

} // namespace morvane
