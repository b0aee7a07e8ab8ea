#pragma once

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace morvane::bake {

using Json = nlohmann::ordered_json;

/// A value in a recipe, together with the keys that lead to it. Every accessor checks the value's type and
/// fails with that trail, so that an error always says where to look. The JSON must outlive the field.
class Field {
public:
    Field(const Json& value, std::string trail) : value_(&value), trail_(std::move(trail)) {}

    const Json& json() const { return *value_; }
    const std::string& trail() const { return trail_; }
    [[noreturn]] void fail(std::string_view problem) const;

    /// The member, unless it is absent or null.
    std::optional<Field> find(const std::string& key) const;
    Field at(const std::string& key) const;
    std::vector<std::pair<std::string, Field>> members() const;
    void allowOnly(std::initializer_list<std::string_view> keys) const;

    std::vector<Field> items() const;
    /// The items with nested lists spliced in and nulls left out.
    std::vector<Field> flatItems() const;

    std::string text() const;
    bool flag() const;
    double number() const;
    double positive() const;
    std::vector<double> numbers(std::size_t count) const;

private:
    Field member(const std::string& key, const Json& value) const;
    void expect(bool holds, std::string_view what) const;

    const Json* value_;
    std::string trail_;
};

} // namespace morvane::bake
