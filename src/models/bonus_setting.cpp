#include "models/bonus_setting.hpp"

#include "models/record_files.hpp"

namespace morvane {

void BonusSetting::Period::describe(RecordFields& fields) {
    fields.optional("appearInterval", appearInterval, {.least = 1});
    fields.keepUnknown(unknown);
}

// Only the two periods are judged as records. Any other table is a field that this version does not know,
// which a record always keeps, so it goes straight among them: the reply's tables are copied once, and the
// fields kept already are not copied again.
void BonusSetting::update(const Json& data) {
    if (!data.is_object())
        return;
    ReplacingMembers periods;
    Json kept = unknown ? *unknown : Json::object();
    for (const auto& [key, value] : data.items()) {
        if (!value.is_structured())
            continue;
        if (key == "pegion" || key == "phoenix")
            periods.emplace_back(key, &value);
        else
            kept[key] = value;
    }
    unknown = nullptr;
    replaceFieldsIfSound(*this, periods);
    unknown = kept.empty() ? nullptr : std::make_shared<const Json>(std::move(kept));
}

void BonusSetting::describe(RecordFields& fields) {
    fields.optional("pegion", pegion);
    fields.optional("phoenix", phoenix);
    fields.keepUnknown(unknown);
}

} // namespace morvane
