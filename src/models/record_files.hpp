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

// For values that come from outside: one that would not survive a save is ignored.
template <class T>
void replaceFieldIfSound(T& record, const std::string& key, const Json& value) {
    Json json = encodeRecord(record);
    json[key] = value;
    try {
        record = RecordFields::read<T>(json);
    } catch (const DamagedRecord&) {
        return;
    }
}

} // namespace morvane
