#pragma once

#include <functional>
#include <map>
#include <string_view>

namespace morvane {

class Loadsave;

// Brings the files that an earlier version saved up to date. Each migration runs once, oldest first, and its
// key is stored as soon as it has succeeded.
class JsonMigration {
public:
    // False if it could not write what it had to.
    using Migration = std::function<bool(Loadsave&)>;
    // By key: the date and time as YYYYMMDDhhmmss.
    using Table = std::map<std::string_view, Migration>;

    static constexpr std::string_view VersionFile = "json_schema_version.json";

    JsonMigration(Loadsave& loadSave, Table migrationFiles)
        : loadSave_(loadSave), migrationFiles_(std::move(migrationFiles)) {}

    // Stops at the first migration that fails, and gives false; the next start tries again from there.
    bool migrate();

private:
    void storeKey(std::string_view key);

    Loadsave& loadSave_;
    Table migrationFiles_;
};

} // namespace morvane
