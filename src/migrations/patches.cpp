/*
 * Builds migrations as closures: no file is read until one is called with a Loadsave. The patching
 * builders all end in patchFile, which loads one file, changes it in memory and saves it whole. A
 * true result means done or nothing to do. The closures keep file and field names as views or
 * pointers, not as copies of the text, so that text must outlive the migration, as literals do.
 */
#include "migrations/patches.hpp"

#include "config/config.hpp"
#include "libraries/loadsave.hpp"

#include <nlohmann/json.hpp>

namespace morvane {

namespace {

bool patchFile(Loadsave& loadsave, std::string_view file, Json::value_t shape, const Patch& patch) {
    Json saved = loadsave.loadTable(file);
    // Another shape counts as success, so inOrder goes on to its next step.
    if (saved.type() != shape)
        return true;
    patch(saved);
    return loadsave.saveTable(saved, file);
}

} // namespace

Migration patchRecord(std::string_view file, Patch patch) {
    return [file, patch = std::move(patch)](Loadsave& loadsave) {
        return patchFile(loadsave, file, Json::value_t::object, patch);
    };
}

Migration patchEntries(std::string_view file, Patch patch) {
    return [file, patch = std::move(patch)](Loadsave& loadsave) {
        return patchFile(loadsave, file, Json::value_t::array, [&](Json& entries) {
            for (Json& entry : entries) {
                if (entry.is_object())
                    patch(entry);
            }
        });
    };
}

Migration patchEntriesFromInitial(std::string_view file, PatchFromInitial patch) {
    return [file, patch = std::move(patch)](Loadsave& loadsave) {
        return patchFile(loadsave, file, Json::value_t::array, [&](Json& entries) {
            pairEntries(entries, loadInitialCopy(loadsave, file), patch);
        });
    };
}

Migration defaultField(std::string_view file, const char* field, const Json& value) {
    return patchRecord(file, [=](Json& record) {
        // Indexing adds an absent field as null, so the null test covers both cases. A stored 0
        // stays, since a number never equals a boolean in this comparison.
        if (Json& held = record[field]; held.is_null() || held == false)
            held = value;
    });
}

Migration copyFromInitial(std::string_view file, std::vector<const char*> fields) {
    return patchEntriesFromInitial(file, [fields = std::move(fields)](Json& saved, const Json& initial) {
        for (const char* field : fields)
            copyField(saved, initial, field);
    });
}

Migration removeSaved(std::string_view file) {
    // A file that is already gone counts as removed.
    return [=](Loadsave& loadsave) { return !loadsave.exists(file) || loadsave.removeFile(file); };
}

Migration inOrder(std::vector<Migration> steps) {
    return [steps = std::move(steps)](Loadsave& loadsave) {
        // Nothing is rolled back: files written by the steps before a failing one stay changed.
        return std::ranges::all_of(steps, [&](const Migration& step) { return step(loadsave); });
    };
}

Json loadInitialCopy(Loadsave& loadsave, std::string_view file) {
    return loadsave.loadTable(JsonDir + std::string(file), Folder::Resource);
}

void pairEntries(Json& saved, const Json& initial, const PatchFromInitial& patch) {
    if (!saved.is_array() || !initial.is_array())
        return;
    // With 5 saved entries and 3 initial ones, entries 0 to 2 are patched, while 3 and 4 stay as
    // they are.
    for (std::size_t i = 0; i < std::min(saved.size(), initial.size()); ++i) {
        if (saved[i].is_object())
            patch(saved[i], initial[i]);
    }
}

void copyField(Json& saved, const Json& initial, const char* field) {
    // An initial entry that is no object contains nothing, so it leaves the saved one unchanged.
    if (initial.contains(field))
        saved[field] = initial[field];
}

void renameField(Json& record, const char* from, const char* to) {
    // Without this return, indexing would create a null under the old name and move it over
    // whatever the new name holds.
    if (!record.contains(from))
        return;
    record[to] = std::move(record[from]);
    record.erase(from);
}

} // namespace morvane
