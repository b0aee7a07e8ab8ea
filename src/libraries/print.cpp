/*
 * Writes debug lines to a stream, standard error unless another is given: the caller's place with
 * texts behind it, or a table as an indented tree below.
 */
#include "libraries/print.hpp"

#include <nlohmann/json.hpp>

#include <iostream>

namespace morvane {

namespace {

// Arrays are structured too, so their elements appear under their index: {"a":[5]} gives "### a",
// "### {", "###    0: 5" and "### }".
void dumpTable(std::ostream& output, const Json& table, const std::string& prefix) {
    for (const auto& [key, value] : table.items()) {
        if (value.is_structured()) {
            output << prefix << key << '\n' << prefix << "{\n";
            dumpTable(output, value, prefix + "   ");
            output << prefix << "}\n";
        } else {
            output << prefix << key << ": "
                   << (value.is_string() ? value.get<std::string>() : encodeJson(value)) << '\n';
        }
    }
}

} // namespace

Print::Print(bool isDebug) : Print(isDebug, std::cerr) {}

void Print::operator()(std::string_view text, Caller caller) const {
    fields({text}, caller);
}

void Print::fields(std::initializer_list<std::string_view> texts, Caller caller) const {
    if (!isDebug_)
        return;
    // Without a slash, `rfind` gives the largest value and adding one wraps to zero, so the whole
    // name is kept.
    output_ << caller.file.substr(caller.file.rfind('/') + 1) << ':' << caller.line << ':';
    for (const std::string_view text : texts)
        output_ << '\t' << text;
    output_ << '\n';
}

void Print::dump(const Json& table, Caller caller) const {
    if (!isDebug_)
        return;
    // Passing the caller on keeps the head at the place that asked for the dump; the default would
    // name this line.
    fields({}, caller);
    dumpTable(output_, table, "### ");
}

} // namespace morvane
