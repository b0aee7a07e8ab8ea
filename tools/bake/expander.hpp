#pragma once

#include "field.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvane::bake {

/// What a recipe and the files it includes define for their outputs to draw on, each by name.
struct Definitions {
    Json templates = Json::object();
    Json tables = Json::object();
    Json variables = Json::object();
};

/// Turns the shorthand of a recipe (`${variable}`, `use`, `each`, `if`) into plain JSON. It knows nothing of
/// pictures, so the same forms serve for layers, frames, skins and animations.
class Expander {
public:
    explicit Expander(const Definitions& definitions);

    /// Empty when a condition drops the value.
    std::optional<Json> expand(const Field& field);

private:
    Json expandList(const Field& list);
    std::optional<Json> expandObject(const Field& object);
    std::optional<Json> expandTemplate(const Field& object);
    Json expandRows(const Field& loop, const Field& body);
    Json rowsOf(const Field& loop);
    Json expandValue(const Field& field);

    Json substitute(const std::string& text, const Field& where);
    Json evaluate(std::string_view expression, const Field& where);
    Json calculate(const std::vector<std::string>& words, const Field& where);
    std::optional<Json> lookUp(std::string_view name, const Field& where);

    const Definitions& definitions_;
    std::vector<Json> scopes_;
    int depth_ = 0;
};

} // namespace morvane::bake
