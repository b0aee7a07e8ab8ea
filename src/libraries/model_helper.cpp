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
    if (!loadsave_.exists(name))
        return false;
    try {
        const Json json = loadsave_.loadTable(name);
        if (json.is_null())
            throw DamagedRecord("it cannot be read as JSON");
        read(json);
        return true;
    } catch (const DamagedRecord& error) {
        loadsave_.keepDamaged(name, error.what());
    } catch (const Json::exception& error) {
        loadsave_.keepDamaged(name, error.what());
    }
    return false;
}

void ModelHelper::readInitial(std::string_view name, const Reader& read) {
    if (const Json json = loadsave_.loadTable(JsonDir + std::string(name), Folder::Resource); !json.is_null())
        read(json);
}

} // namespace morvane
