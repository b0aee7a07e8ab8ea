/*
 * Turns the JSON text of an emitter file into an EmitterParameters. Required fields are read with
 * `at`, which throws when the key is absent; optional ones fall back to the struct's own defaults
 * or to a literal here. Varied optional fields run through one table of names and member pointers,
 * so adding such a field takes one more row.
 */
#include "platform/display/particles/emitter_parameters.hpp"

#include "platform/core/json.hpp"

#include <nlohmann/json.hpp>

namespace morvane {

namespace {

constexpr std::pair<const char*, Varied EmitterParameters::*> OptionalVariedFields[] = {
    {"x", &EmitterParameters::x},
    {"y", &EmitterParameters::y},
    {"angle", &EmitterParameters::angle},
    {"speed", &EmitterParameters::speed},
    {"radialAcceleration", &EmitterParameters::radialAcceleration},
    {"tangentialAcceleration", &EmitterParameters::tangentialAcceleration},
    {"startSize", &EmitterParameters::startSize},
    {"rotation", &EmitterParameters::rotation},
    {"spin", &EmitterParameters::spin},
};

// An array gives middle and variance, so [90, 15] covers 75 to 105, while a plain 90 has no
// variance. An array of fewer than two elements throws.
Varied readVaried(const Json& value) {
    return value.is_array() ? Varied{value.at(0), value.at(1)} : Varied{value.get<float>()};
}

} // namespace

EmitterParameters EmitterParameters::parse(std::string_view text) {
    const Json file = decodeJson(text);
    EmitterParameters parameters;
    parameters.textureFileName = file.at("textureFileName");
    parameters.rate = file.at("rate");
    parameters.life = readVaried(file.at("life"));
    parameters.blend = file.value("blend", "") == "normal" ? Blend::Normal : Blend::Additive;
    parameters.duration = file.value("duration", parameters.duration);
    parameters.gravity = {file.value("gravityX", 0.0F), file.value("gravityY", 0.0F)};
    parameters.drag = file.value("drag", parameters.drag);
    for (const auto& [name, field] : OptionalVariedFields) {
        if (file.contains(name))
            parameters.*field = readVaried(file[name]);
    }
    // Not in the table, because its type is an optional. Left unset, it makes each particle keep
    // its own start size to the end.
    if (file.contains("endSize"))
        parameters.endSize = readVaried(file["endSize"]);
    // An absent or empty list keeps the default stops, so a parsed emitter has at least one
    // colour, which ParticleSystem::colorOf needs.
    if (const Json stops = file.value("colors", Json()); !stops.empty()) {
        parameters.colors.clear();
        for (const Json& stop : stops)
            parameters.colors.push_back({stop.at(0), stop.at(1), stop.at(2), stop.at(3)});
    }
    parameters.colorVariance = file.value("colorVariance", parameters.colorVariance);
    return parameters;
}

} // namespace morvane
