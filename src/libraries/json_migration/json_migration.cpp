/*
 * Works out from the stored key which migrations are still due, and runs them in key order. An
 * unknown state ends with the newest key being stored and nothing run.
 */
#include "libraries/json_migration/json_migration.hpp"

#include "libraries/loadsave.hpp"
#include "platform/core/report.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace morvane {

namespace {

// Sorts before any key of the date form, since keys are compared as text.
constexpr std::string_view BeforeEveryKey = "0";

} // namespace

bool JsonMigration::migrate() {
    const std::optional<std::string> stored = readStoredKey();
    if (!stored) {
        storeNewestKey();
        return true;
    }
    for (const auto& [key, migration] : migrationFiles_) {
        // The keys have a fixed width, so their text order is their order in time.
        if (key <= *stored)
            continue;
        // Leaving before the key is stored is what makes the next start run this migration again.
        if (!migration(loadSave_))
            return false;
        storeKey(key);
    }
    return true;
}

std::optional<std::string> JsonMigration::readStoredKey() {
    const FileText found = loadSave_.readText(VersionFile);
    if (found.isAbsent()) {
        // With no saved game, the whole table runs from its first key.
        if (!hasSavedGame())
            return std::string(BeforeEveryKey);
        report(fmt::format("{} is missing beside a saved game, so no migration is run again", VersionFile));
        return std::nullopt;
    }
    if (!found.text) {
        loadSave_.keepDamaged(VersionFile, fmt::format("{}, so no migration is run again", found.fault));
        return std::nullopt;
    }
    const Json stored = decodeJson(*found.text);
    if (isKey(stored))
        return stored.get<std::string>();
    loadSave_.keepDamaged(VersionFile, "it holds none of the migration keys, so none is run again");
    return std::nullopt;
}

bool JsonMigration::isKey(const Json& value) const {
    // The type is tested first because `get_ref` throws for a value that is not a string. A key
    // must stay in the table once it has been stored, or games that hold it count as unknown.
    return value.is_string() && migrationFiles_.contains(value.get_ref<const std::string&>());
}

bool JsonMigration::hasSavedGame() {
    return std::ranges::any_of(savedGameFiles_,
                               [this](std::string_view name) { return loadSave_.exists(name); });
}

void JsonMigration::storeNewestKey() {
    if (!migrationFiles_.empty())
        storeKey(migrationFiles_.rbegin()->first);
}

// A key that cannot be written now goes along with the game's next save, or the next start would run over
// that save a migration that has already been done.
void JsonMigration::storeKey(std::string_view key) {
    if (!loadSave_.saveTable(key, VersionFile))
        loadSave_.saveTogether({{std::string(VersionFile), encodeJson(key)}});
}

} // namespace morvane
