/*
 * Gives checked access to JSON and builds up the path to each value on the way down. Stepping into
 * an object or list yields new fields that point into the same JSON and carry a longer trail.
 * Checks that fail all end in one function, which throws with that trail in front of the problem.
 */
#include "field.hpp"

#include "error.hpp"

#include <algorithm>

namespace morvane::bake {
namespace {

/// After templates are expanded an item's position says little, so its name stands for it where it has one.
std::string labelOf(const Json& item, std::size_t position) {
    // `path` wins over `name`. The third layer appears as `layers[trunk]` if it is named so, and
    // as `layers[2]` if it has neither.
    for (const char* key : {"path", "name"})
        if (item.is_object() && item.contains(key) && item[key].is_string())
            return item[key];
    return std::to_string(position);
}

} // namespace

void Field::fail(std::string_view problem) const {
    throw Error("{}: {}", trail_.empty() ? "top level" : trail_, problem);
}

void Field::expect(bool holds, std::string_view what) const {
    // The offending value is cut to 60 characters, since it may be a whole subtree.
    if (!holds)
        fail(fmt::format("expected {}, found {:.60}", what, value_->dump()));
}

Field Field::member(const std::string& key, const Json& value) const {
    return {value, trail_.empty() ? key : trail_ + "." + key};
}

std::optional<Field> Field::find(const std::string& key) const {
    expect(value_->is_object(), "an object");
    const auto found = value_->find(key);
    // Null counts as absent, so `at` reports a key with a null value as missing.
    if (found == value_->end() || found->is_null())
        return std::nullopt;
    return member(key, *found);
}

Field Field::at(const std::string& key) const {
    if (auto found = find(key))
        return *found;
    // Nothing is returned after this, as `fail` always throws.
    fail(fmt::format("the key \"{}\" is missing", key));
}

// Unlike `find`, this includes members that are null. They come in the order in which they stand
// in the JSON.
std::vector<std::pair<std::string, Field>> Field::members() const {
    expect(value_->is_object(), "an object");
    std::vector<std::pair<std::string, Field>> result;
    for (const auto& [key, value] : value_->items())
        result.emplace_back(key, member(key, value));
    return result;
}

void Field::allowOnly(std::initializer_list<std::string_view> keys) const {
    for (const auto& [key, value] : members())
        if (std::ranges::find(keys, key) == keys.end())
            value.fail(fmt::format("unknown key; known are {}", fmt::join(keys, ", ")));
}

std::vector<Field> Field::items() const {
    expect(value_->is_array(), "a list");
    std::vector<Field> result;
    // The size of `result` is the position of the current item, as each pass adds exactly one.
    for (const Json& item : *value_)
        result.emplace_back(item, fmt::format("{}[{}]", trail_, labelOf(item, result.size())));
    return result;
}

// Goes down to any depth: `[a, [b, [c, null]]]` gives a, b and c. Each keeps the trail of its
// nested place.
std::vector<Field> Field::flatItems() const {
    std::vector<Field> result;
    for (const Field& item : items()) {
        if (item.json().is_array())
            std::ranges::move(item.flatItems(), std::back_inserter(result));
        else if (!item.json().is_null())
            result.push_back(item);
    }
    return result;
}

std::string Field::text() const {
    expect(value_->is_string(), "a string");
    return *value_;
}

// Nothing is converted: 0, 1 and "true" are refused.
bool Field::flag() const {
    expect(value_->is_boolean(), "true or false");
    return *value_;
}

double Field::number() const {
    expect(value_->is_number(), "a number");
    return *value_;
}

double Field::positive() const {
    expect(number() > 0, "a number above zero");
    return number();
}

// The length is checked first, so callers can index the result up to `count - 1`.
std::vector<double> Field::numbers(std::size_t count) const {
    expect(value_->is_array() && value_->size() == count, fmt::format("a list of {} numbers", count));
    std::vector<double> result;
    for (const Field& item : items())
        result.push_back(item.number());
    return result;
}

} // namespace morvane::bake
