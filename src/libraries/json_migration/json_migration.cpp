#include "libraries/json_migration/json_migration.hpp"

#include "libraries/loadsave.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace morvane {

namespace {

constexpr std::string_view BeforeEveryKey = "0";
constexpr std::size_t KeyLength = 14;

bool isKey(const Json& value) {
    if (!value.is_string())
        return false;
    const auto& text = value.get_ref<const std::string&>();
    const auto isDigit = [](char letter) { return letter >= '0' && letter <= '9'; };
    return text == BeforeEveryKey || (text.size() == KeyLength && std::ranges::all_of(text, isDigit));
}

} // namespace

bool JsonMigration::migrate() {
    const Json stored =
        loadSave_.exists(VersionFile) ? loadSave_.loadTable(VersionFile) : Json(BeforeEveryKey);
    // Some migrations delete progress, so when it is unknown which have run, none is run again.
    if (!isKey(stored)) {
        if (!migrationFiles_.empty())
            storeKey(migrationFiles_.rbegin()->first);
        return true;
    }

    for (const auto& [key, migration] : migrationFiles_) {
        if (key <= stored.get<std::string>())
            continue;
        if (!migration(loadSave_))
            return false;
        storeKey(key);
    }
    return true;
}

// A key that cannot be written now goes along with the game's next save, or the next start would run over
// that save a migration that has already been done.
void JsonMigration::storeKey(std::string_view key) {
    if (!loadSave_.saveTable(key, VersionFile))
        loadSave_.saveTogether({{std::string(VersionFile), encodeJson(key)}});
}

} // namespace morvane
