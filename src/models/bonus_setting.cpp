#include "models/bonus_setting.hpp"

#include "models/record_files.hpp"

#include <algorithm>

namespace morvane {

namespace {

bool isPeriod(std::string_view key) {
    return key == "pegion" || key == "phoenix";
}

} // namespace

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
        if (isPeriod(key))
            periods.emplace_back(key, &value);
        else
            kept[key] = value;
    }
    unknown = nullptr;
    replaceFieldsIfSound(*this, periods);
    unknown = kept.empty() ? nullptr : std::make_shared<const Json>(std::move(kept));
}

// A setting that keeps no other field yet, given tables and nothing else, keeps the reply's own tables rather
// than a copy, which for a large reply is most of its memory. The reply's two periods among them are never
// written: a record writes its own fields before those that it keeps, and these never replace them.
void BonusSetting::update(const std::shared_ptr<const Json>& data) {
    const auto isTable = [](const Json& value) { return value.is_structured(); };
    if (unknown || !data->is_object() || data->empty() || !std::ranges::all_of(*data, isTable))
        return update(*data);
    ReplacingMembers periods;
    for (const auto& [key, value] : data->items()) {
        if (isPeriod(key))
            periods.emplace_back(key, &value);
    }
    replaceFieldsIfSound(*this, periods);
    unknown = data;
}

void BonusSetting::describe(RecordFields& fields) {
    fields.optional("pegion", pegion);
    fields.optional("phoenix", phoenix);
    fields.keepUnknown(unknown);
}

} // namespace morvane
