#include "models/bonus_setting.hpp"

#include "models/record_files.hpp"

namespace morvane {

void BonusSetting::Period::describe(RecordFields& fields) {
    fields.optional("appearInterval", appearInterval, {.least = 1});
    fields.keepUnknown(unknown);
}

void BonusSetting::update(const Json& data) {
    if (!data.is_object())
        return;
    ReplacingMembers tables;
    for (const auto& [key, value] : data.items()) {
        if (value.is_structured())
            tables.emplace_back(key, &value);
    }
    replaceFieldsIfSound(*this, tables);
}

void BonusSetting::describe(RecordFields& fields) {
    fields.optional("pegion", pegion);
    fields.optional("phoenix", phoenix);
    fields.keepUnknown(unknown);
}

} // namespace morvane
