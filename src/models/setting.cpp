/*
 * Carries three optional settings and writes them back together as one record when save is called.
 */
#include "models/setting.hpp"

#include "models/record_files.hpp"

namespace morvane {

namespace {

constexpr std::array LevelSteps{1, 10, 100, 1000};

} // namespace

void SettingRecord::describe(RecordFields& fields) {
    fields.optional("notification", notification);
    fields.optional("performance", performance);
    fields.optional("levelMagnification", levelMagnification);
    // Comes after the field is carried, so that it judges the value just read: 50 is a valid
    // number, but not a step.
    fields.check(std::ranges::count(LevelSteps, levelMagnification) == 1, "has an unknown level-up step");
}

Setting::Setting(ModelHelper& modelHelper)
    : SettingRecord(loadRecord<SettingRecord>(modelHelper, FILE_NAME)), modelHelper_(modelHelper) {}

void Setting::save() {
    modelHelper_.save(encodeRecord<SettingRecord>(*this), FILE_NAME);
}

} // namespace morvane
