#pragma once

#include "libraries/json_migration/json_migration.hpp"
#include "platform/core/json.hpp"

#include <vector>

namespace morvane {

// The shapes that most migrations have. Each leaves alone a file that is missing or of another shape: a
// damaged save is for its model to deal with.

using Migration = JsonMigration::Migration;
using Patch = std::function<void(Json& saved)>;
using PatchFromInitial = std::function<void(Json& saved, const Json& initial)>;

Migration patchRecord(std::string_view file, Patch patch);
Migration patchEntries(std::string_view file, Patch patch);
// Only the entries for which the initial copy has one at the same position.
Migration patchEntriesFromInitial(std::string_view file, PatchFromInitial patch);

// Sets a field that is absent or false.
Migration defaultField(std::string_view file, const char* field, const Json& value);
Migration copyFromInitial(std::string_view file, std::vector<const char*> fields);
Migration removeSaved(std::string_view file);
// Stops at the first step that fails.
Migration inOrder(std::vector<Migration> steps);

// Null when the game ships none.
Json loadInitialCopy(Loadsave& loadsave, std::string_view file);
void pairEntries(Json& saved, const Json& initial, const PatchFromInitial& patch);
void copyField(Json& saved, const Json& initial, const char* field);
void renameField(Json& record, const char* from, const char* to);

} // namespace morvane
