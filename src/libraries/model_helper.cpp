/*
 * Passes the models' records to `Loadsave` and runs their decoders on what comes back. A saved
 * file that its decoder refuses is set aside and counts as missing, which lets `load` go on to the
 * initial copy.
 */
#include "libraries/model_helper.hpp"

#include "config/config.hpp"

#include <nlohmann/json.hpp>

namespace morvane {

void ModelHelper::save(const Json& record, std::string_view name) {
    loadsave_.saveTogether({{std::string(name), encodeJson(record)}});
}

void ModelHelper::saveTogether(Json records) {
    Loadsave::Records deferred;
    for (auto record = records.begin(); record != records.end(); ++record) {
        // The JSON is moved into shared ownership because `std::function` needs a copyable
        // callable; copying the lambda then copies a pointer and not the record.
        auto json = std::make_shared<const Json>(std::move(record.value()));
        deferred.emplace(record.key(),
                         std::make_shared<const DeferredText>([json] { return encodeJson(*json); }));
    }
    saveTogether(std::move(deferred));
}

void ModelHelper::saveTogether(Loadsave::Records records) {
    loadsave_.saveTogether(std::move(records));
}

bool ModelHelper::readSaved(std::string_view name, const Reader& read) {
    const FileText found = loadsave_.readText(name);
    if (found.isAbsent())
        return false;
    // The fault comes from reading the file or, when there is text, from decoding it.
    std::optional<std::string> fault = found.fault;
    if (found.text)
        fault = faultOfReading(read, decodeJson(*found.text));
    if (!fault)
        return true;
    loadsave_.keepDamaged(name, *fault);
    return false;
}

// Other exceptions pass through to the caller, so a failure unrelated to the content does not mark
// the file as damaged.
std::optional<std::string> ModelHelper::faultOfReading(const Reader& read, const Json& json) {
    try {
        if (json.is_discarded() || json.is_null())
            throw DamagedRecord("it cannot be read as JSON");
        read(json);
        return std::nullopt;
    } catch (const DamagedRecord& error) {
        return error.what();
    } catch (const Json::exception& error) {
        return error.what();
    }
}

void ModelHelper::readInitial(std::string_view name, const Reader& read) {
    // Nothing is caught here, so what the decoder throws reaches the caller.
    if (const Json json = loadsave_.loadTable(JsonDir + std::string(name), Folder::Resource); !json.is_null())
        read(json);
}

} // namespace morvane
