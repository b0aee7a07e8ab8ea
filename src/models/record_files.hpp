#pragma once

#include "libraries/model_helper.hpp"
#include "models/record_fields.hpp"

#include <nlohmann/json.hpp>

namespace morvane {

// Described records to and from their files. For source files only: it brings the whole JSON library.

template <class T>
Json encodeRecord(T& record) {
    Json json;
    RecordFields::write(record, json);
    return json;
}

// The saved copy, else the initial one, else a fresh record.
template <class T>
T loadRecord(ModelHelper& modelHelper, std::string_view name) {
    return modelHelper.load(name, [](const Json& json) { return RecordFields::read<T>(json); }).value_or(T{});
}

// Data that the game cannot run without.
template <class Decoder>
auto loadShipped(ModelHelper& modelHelper, std::string_view name, Decoder decode) {
    auto record = modelHelper.loadInitial(name, decode);
    if (!record)
        throw std::runtime_error("the game data lacks a readable " + std::string(name));
    return std::move(*record);
}

template <class T>
T loadShipped(ModelHelper& modelHelper, std::string_view name) {
    return loadShipped(modelHelper, name, [](const Json& json) { return RecordFields::read<T>(json); });
}

// The members of a reply that are meant to replace fields of a record, by name.
using ReplacingMembers = std::vector<std::pair<std::string_view, const Json*>>;

// For values that come from outside: a member that would not survive a save is ignored, and the others
// replace those fields of the record. Each member is judged alone, on a fresh record, so this is for records
// whose fields are all optional and sound each on its own. The record is then encoded and read once: a reply
// of many members costs in proportion to its size, however many fields the record already carries.
template <class T>
void replaceFieldsIfSound(T& record, const ReplacingMembers& members) {
    Json json = encodeRecord(record);
    for (const auto& [key, value] : members) {
        Json alone = Json::object();
        alone[std::string(key)] = *value;
        try {
            RecordFields::read<T>(alone);
        } catch (const DamagedRecord&) {
            continue;
        }
        json[std::string(key)] = std::move(alone.begin().value());
    }
    try {
        record = RecordFields::read<T>(json);
    } catch (const DamagedRecord&) {
        return;
    }
}

} // namespace morvane
