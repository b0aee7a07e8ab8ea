#pragma once

#include "platform/core/json.hpp"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvane {

class Loadsave;

// Brings the files that an earlier version saved up to date. Each migration runs once, oldest first, and its
// key is stored as soon as it has succeeded.
//
// Some migrations delete progress, so when it is not known which have run, none is run and the newest key is
// stored. That is so when the key cannot be read or is none of the table's, and when it is missing beside a
// saved game: the key is stored before anything else is saved, so then it was lost, not never written.
class JsonMigration {
public:
    // False if it could not write what it had to.
    using Migration = std::function<bool(Loadsave&)>;
    // By key: the date and time as YYYYMMDDhhmmss.
    using Table = std::map<std::string_view, Migration>;

    static constexpr std::string_view VersionFile = "json_schema_version.json";

    // Any of `savedGameFiles` shows that a game has been saved here.
    JsonMigration(Loadsave& loadSave, Table migrationFiles, std::vector<std::string_view> savedGameFiles = {})
        : loadSave_(loadSave), migrationFiles_(std::move(migrationFiles)),
          savedGameFiles_(std::move(savedGameFiles)) {}

    // Stops at the first migration that fails, and gives false; the next start tries again from there.
    bool migrate();

private:
    // Nothing when it is unknown which migrations have run.
    std::optional<std::string> readStoredKey();
    // Only a key of the table was ever stored.
    bool isKey(const Json& value) const;
    bool hasSavedGame();
    void storeNewestKey();
    void storeKey(std::string_view key);

    Loadsave& loadSave_;
    Table migrationFiles_;
    std::vector<std::string_view> savedGameFiles_;
};

} // namespace morvane
