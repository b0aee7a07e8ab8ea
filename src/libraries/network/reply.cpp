#include "libraries/network/reply.hpp"

#include "libraries/format.hpp"

#include <nlohmann/json.hpp>

namespace morvane {

namespace {

constexpr std::size_t MaxTextBytes = 8192;

// Builds the value as the library's own parser does, but with each number that the library would hold as a
// double kept as its text.
class KeepingNumbers : public nlohmann::detail::json_sax_dom_parser<Json> {
public:
    using json_sax_dom_parser::json_sax_dom_parser;

    bool number_float(double /*rounded*/, const std::string& text) {
        std::string kept = text;
        return string(kept);
    }
};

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
    // Whole numbers within 64 bits keep every digit; the library holds a longer one as a double, rounded.
    if (field.is_number_integer())
        return encodeJson(field);
    return field.is_number() ? plainNumber(field.get<double>()) : textOf(record, name);
}

Json decodeJsonKeepingNumbers(std::string_view text) {
    // It bounds the depth, and finds what does not decode.
    if (decodeJson(text).is_discarded())
        return Json::value_t::discarded;
    Json value;
    KeepingNumbers builder(value, false);
    Json::sax_parse(text, &builder);
    return value;
}

} // namespace morvane
