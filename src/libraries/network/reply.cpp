#include "libraries/network/reply.hpp"

#include "libraries/format.hpp"

#include <nlohmann/json.hpp>

namespace morvane {

namespace {

constexpr std::size_t MaxTextBytes = 8192;

} // namespace

const Json& fieldOf(const Json& record, std::string_view name) {
    static const Json Absent;
    const auto found = record.find(name);
    return found == record.end() ? Absent : *found;
}

std::optional<std::string> textOf(const Json& record, std::string_view name) {
    const auto* text = fieldOf(record, name).get_ptr<const std::string*>();
    if (!text || text->size() > MaxTextBytes || text->find('\0') != text->npos)
        return std::nullopt;
    return *text;
}

std::optional<double> numberOf(const Json& record, std::string_view name) {
    const Json& field = fieldOf(record, name);
    return field.is_number() ? std::optional(field.get<double>()) : std::nullopt;
}

bool isTrue(const Json& record, std::string_view name) {
    return fieldOf(record, name) == true;
}

std::optional<std::string> scalarOf(const Json& record, std::string_view name) {
    const Json& field = fieldOf(record, name);
    // A long id keeps all its digits.
    if (field.is_number_integer())
        return encodeJson(field);
    return field.is_number() ? plainNumber(field.get<double>()) : textOf(record, name);
}

} // namespace morvane
