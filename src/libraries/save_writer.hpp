#pragma once

#include "libraries/loadsave.hpp"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace morvane {

// Writes sets of files to the documents folder on a thread of its own, so that no frame waits for the disk.
//
// A set first goes, whole, into one journal file; that atomic write is the moment the save happens. Then each
// file is replaced, and the journal removed. A journal found at start-up is played again if every entry in it
// would read back as its file; one with any entry that would not lands nothing, since its entries hold one
// moment together, is read no further, and is kept aside as damaged. Before one is played, each file that it
// replaces and that its reader would refuse is kept aside. Whatever could not be written is carried into the
// next save, so the files on disk never mix two states without a journal to mend them.
//
// The journal is judged as the writer is made, against the files that the game saves, so that nothing can be
// saved before it and no journal is judged without them.
//
// Unlike the rest of the work off the game thread, it is not a `Lane`: the saves asked for while one is
// written fold into the next journal rather than wait in a queue each, and an exit must wait until its save
// has landed, however long the disk takes, rather than let it go after a patience.
class SaveWriter {
public:
    using Texts = Loadsave::Texts;
    using Records = Loadsave::Records;
    using SavedFiles = Loadsave::SavedFiles;
    static constexpr std::string_view JournalName = "save_in_progress.json";

    // Plays the journal that the last run left, if there is one, before anything is saved.
    SaveWriter(Files& files, const SavedFiles& savedFiles);
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;
    ~SaveWriter();

    // The largest journal that a save of these files can make, each at most once, so that the next start
    // refuses none that holds sound files.
    static std::size_t largestJournal(const SavedFiles& savedFiles);

    void submit(Texts texts);
    // Their texts are made on the writer's thread, as is the last copy of each record destroyed.
    void submit(Records records);
    bool flush();
    // One file, on the calling thread. If it fails it is forgotten, not tried again.
    bool writeNow(std::string_view name, std::string_view text);
    // The newest text of a file, if it has not reached the file yet.
    std::optional<std::string> unwritten(std::string_view name);
    bool hasUnwritten(std::string_view name);

private:
    void recover(const SavedFiles& savedFiles);
    // Keeps aside the file that a journal's entry is about to replace, if its reader would refuse it.
    void keepRefusedAside(std::string_view name, const Loadsave::Check& check);
    void keepJournalAside(std::string_view reason);
    void work();
    void encodeRecords(std::unique_lock<std::mutex>& lock);
    bool commit(const Texts& texts);
    // Replaces the files, then removes the journal. A journal that is still there, or whose folder could not
    // be synced, keeps the save unfinished, and is said on stderr.
    bool apply(const Texts& texts);
    bool replace(const Texts& texts);

    Files& files_;
    Texts onDisk_; // what this run has written, so that a file that did not change is left alone
    bool hasJournal_ = false;

    std::mutex mutex_;
    std::condition_variable changed_;
    Texts unwritten_;
    Records unencoded_; // newer than a text of the same name in `unwritten_`
    std::vector<std::shared_ptr<const DeferredText>>
        retired_; // replaced unmade, let go of on the writer's thread
    bool isRequested_ = false;
    bool isWriting_ = false;
    bool isClosing_ = false;
    std::thread thread_;
};

} // namespace morvane
