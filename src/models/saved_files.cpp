/*
 * Builds the table that pairs each file name with a check, which returns a complaint or nothing.
 * The fighter's files come from SavedGame; the rest are added here, with the same decoders that
 * their owners read with where there is one.
 */
#include "models/saved_files.hpp"

#include "libraries/json_migration/json_migration.hpp"
#include "migrations/migrations.hpp"
#include "models/offline_recorder.hpp"
#include "models/record_files.hpp"
#include "models/saved_game.hpp"
#include "models/setting.hpp"
#include "models/share.hpp"
#include "models/user.hpp"

namespace morvane {

namespace {

// Whatever the reader decodes is dropped, as only its failure matters. The reader moves into the
// closure because the check is called after this function has returned.
Loadsave::Check checkWith(ModelHelper::Reader read) {
    return [read = std::move(read)](const Json& json) { return ModelHelper::faultOfReading(read, json); };
}

} // namespace

Loadsave::SavedFiles listSavedFiles(ModelHelper& modelHelper) {
    Loadsave::SavedFiles files;
    SavedGame::listFiles(modelHelper, files);
    files.emplace(Setting::FILE_NAME,
                  checkWith([](const Json& json) { RecordFields::read<SettingRecord>(json); }));
    files.emplace(Share::FILE_NAME, checkWith(&Share::decodeSaved));
    files.emplace(OfflineRecorder::FILE_NAME, checkWith(&OfflineRecorder::decodeSaved));
    // It takes any JSON, and looks only for the fields that it knows.
    files.emplace(User::FILE_NAME, checkWith([](const Json&) {}));
    files.emplace(JsonMigration::VersionFile, [](const Json& json) -> std::optional<std::string> {
        if (isMigrationKey(json))
            return std::nullopt;
        return "it holds none of the migration keys";
    });
    return files;
}

} // namespace morvane
