#pragma once

#include "libraries/json_migration/json_migration.hpp"

namespace morvane {

// Every change that the saved files have gone through. A new one is a new row with a later key.
JsonMigration::Table listMigrations();

// Whether the key file may hold it: only the keys of the table are ever stored.
bool isMigrationKey(const Json& value);

// Runs those that this device has not run yet. Call it before anything is restored.
bool migrateSaves(Loadsave& loadsave);

} // namespace morvane
