/*
 * Walks a JSON value recursively and returns a copy with its shorthand worked out. Objects carry
 * the conditions, loops and templates, while strings carry variables and arithmetic. Both meet in
 * a stack of scopes: templates and loop rows push one around the expansion of their body, and
 * names are searched from the innermost outwards. The value of a variable is itself expanded on
 * use, so everything passes through the same depth counter, which stops endless recursion.
 */
#include "expander.hpp"

#include "error.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>

namespace morvane::bake {
namespace {

constexpr int maxDepth = 200;
constexpr std::array<std::string_view, 9> directives{"use",   "with", "each", "do",    "merge",
                                                     "where", "as",   "if",   "unless"};

// Null, false, zero and the empty string are false. The string "false" is true, but `${flag}`
// alone keeps its boolean and works as expected.
bool isTrue(const Json& value) {
    // NOLINTNEXTLINE(readability-container-size-empty): `empty` is true of [] and {}, which count as true
    return !(value.is_null() || value == false || value == 0 || value == "");
}

// Strings go in without the quotes that `dump` would add; other values appear as JSON, so 3
// becomes "3".
std::string asText(const Json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    std::istringstream stream{std::string(text)};
    // Empty pieces are dropped, so two spaces in a row count as one separator.
    for (std::string piece; std::getline(stream, piece, separator);)
        if (!piece.empty())
            pieces.push_back(piece);
    return pieces;
}

/// Reads `3` or `false` as JSON and anything else as a string.
Json literal(std::string_view text) {
    // The last argument turns exceptions off; text that is not JSON comes back as a discarded
    // value instead.
    Json value = Json::parse(text, nullptr, false);
    return value.is_discarded() ? Json(text) : value;
}

// The row may have more members than are wanted. An empty `wanted` matches every row, even one
// that is not an object.
bool matches(const Json& row, const Json& wanted) {
    for (const auto& [key, value] : wanted.items())
        if (!row.contains(key) || row[key] != value)
            return false;
    return true;
}

} // namespace

// The parentheses matter: they make one scope, a copy of the variables, which lies at the bottom
// of the stack. The definitions are kept by reference and must outlive the expander.
Expander::Expander(const Definitions& definitions)
    : definitions_(definitions), scopes_(1, definitions.variables) {}

std::optional<Json> Expander::expand(const Field& field) {
    // Catches a variable whose value mentions itself as well as a template that uses itself. The
    // trail grows with each round, so the message shows only its first 200 characters.
    if (++depth_ > maxDepth)
        throw Error("{:.200}...: a template or variable refers to itself", field.trail());
    std::optional<Json> result;
    if (field.json().is_object())
        result = expandObject(field);
    else if (field.json().is_array())
        result.emplace(expandList(field));
    else if (field.json().is_string())
        result.emplace(substitute(field.text(), field));
    else
        result.emplace(field.json());
    --depth_;
    return result;
}

// For places that need some value: one that a condition drops becomes null.
Json Expander::expandValue(const Field& field) {
    return expand(field).value_or(Json());
}

Json Expander::expandList(const Field& list) {
    Json result = Json::array();
    for (const Field& item : list.items()) {
        std::optional<Json> value = expand(item);
        // A loop in a list adds its results to that list: `[1, {"each": 2, "do": "x"}, 3]` becomes
        // `[1, "x", "x", 3]`.
        if (value && item.json().contains("do"))
            result.insert(result.end(), value->begin(), value->end());
        else if (value)
            result.push_back(std::move(*value));
    }
    return result;
}

std::optional<Json> Expander::expandObject(const Field& object) {
    // A null `if` drops the object too, since `find` reports null as absent; hence the separate
    // test for the key. A null `unless` keeps the object.
    if (object.json().contains("if") && !(object.find("if") && isTrue(expandValue(object.at("if")))))
        return std::nullopt;
    if (const auto condition = object.find("unless"); condition && isTrue(expandValue(*condition)))
        return std::nullopt;
    if (object.find("each") && !object.find("merge"))
        return std::make_optional(expandRows(object, object.at("do")));

    Json result = Json::object();
    if (object.find("use")) {
        std::optional<Json> body = expandTemplate(object);
        if (!body)
            return std::nullopt;
        result = std::move(*body);
    }
    // Gathers the members made by all rows into one object, later rows replacing earlier ones.
    // With rows named oak and elm of size 3 and 2, the body `{"${name}": "${size}"}` gives
    // `{"oak": 3, "elm": 2}`.
    if (const auto body = object.find("merge")) {
        const Json parts = expandRows(object, *body);
        for (const Field& part : Field(parts, body->trail()).flatItems())
            for (const auto& [key, value] : part.members())
                result[key] = value.json();
    }
    // The object's own members come last, so they override those of the template and of `merge`.
    for (const auto& [key, member] : object.members()) {
        if (std::ranges::find(directives, key) != directives.end())
            continue;
        // A template may yield a list, which has no room for further keys. It moves under `layers`
        // as soon as there is one to add; otherwise the list is returned as it is.
        if (!result.is_object())
            result = Json::object({{"layers", std::move(result)}});
        // A member dropped by its condition leaves the template's value in place, whereas an
        // explicit null replaces it.
        if (std::optional<Json> value = expand(member))
            result[asText(substitute(key, member))] = std::move(*value);
    }
    return std::make_optional(std::move(result));
}

std::optional<Json> Expander::expandTemplate(const Field& object) {
    const std::string name = asText(expandValue(object.at("use")));
    if (!definitions_.templates.contains(name))
        object.at("use").fail(fmt::format("no template is named \"{}\"", name));
    const auto arguments = object.find("with");
    // The arguments are expanded before their scope is pushed, so they see the caller's variables.
    // The template sees those as well, wherever no argument hides them.
    scopes_.push_back(arguments ? expandValue(*arguments) : Json::object());
    auto result =
        expand({definitions_.templates[name], fmt::format("{} > templates.{}", object.trail(), name)});
    scopes_.pop_back();
    return result;
}

Json Expander::rowsOf(const Field& loop) {
    const Field each = loop.at("each");
    Json rows = expandValue(each);
    // A count of 3 stands for three empty rows, which differ only in their `index`.
    if (rows.is_number())
        return Json(rows.get<std::size_t>(), Json::object());
    if (rows.is_string() && definitions_.tables.contains(asText(rows)))
        rows = Json(definitions_.tables[asText(rows)]);
    if (!rows.is_array())
        each.fail(fmt::format("{} is no table, list or count", rows.dump()));
    return rows;
}

Json Expander::expandRows(const Field& loop, const Field& body) {
    const auto where = loop.find("where");
    // Worked out once, before any row is in scope, so `where` cannot refer to the row being
    // tested.
    const Json wanted = where ? expandValue(*where) : Json::object();
    Json result = Json::array();
    int index = 0;
    for (const Json& row : rowsOf(loop)) {
        if (!matches(row, wanted))
            continue;
        Json scope = row.is_object() ? row : Json::object();
        // `emplace` leaves an existing member alone, so a row with its own `index` keeps it. The
        // number counts rows that pass `where`, including those that a condition in the body then
        // drops.
        scope.emplace("index", index);
        // Gives the whole row a name, which is the only way to reach a row that is a plain value
        // such as a string.
        if (const auto name = loop.find("as"))
            scope[name->text()] = row;
        scopes_.push_back(std::move(scope));
        if (auto value = expand({body.json(), fmt::format("{} (row {})", body.trail(), index++)}))
            result.push_back(std::move(*value));
        scopes_.pop_back();
    }
    return result;
}

Json Expander::substitute(const std::string& text, const Field& where) {
    std::string result;
    std::size_t done = 0;
    for (std::size_t open = text.find("${"); open != std::string::npos; open = text.find("${", done)) {
        const std::size_t close = text.find('}', open);
        if (close == std::string::npos)
            where.fail("a \"${\" is not closed");
        Json value = evaluate(std::string_view(text).substr(open + 2, close - open - 2), where);
        // A string that is nothing but one `${...}` takes on the value with its type, so `"${n}"`
        // gives the number 3, while `"a${n}b"` gives the text "a3b". Inserted text is not searched
        // again.
        if (open == 0 && close + 1 == text.size())
            return value;
        result += text.substr(done, open - done) + asText(value);
        done = close + 1;
    }
    return result + text.substr(done);
}

Json Expander::evaluate(std::string_view expression, const Field& where) {
    const std::size_t bar = expression.find('|');
    // A space means arithmetic only when there is no bar, so the fallback in `${title|no name}`
    // may contain spaces.
    if (bar == std::string_view::npos && expression.find(' ') != std::string_view::npos)
        return calculate(split(expression, ' '), where);
    if (std::optional<Json> value = lookUp(expression.substr(0, bar), where))
        return std::move(*value);
    if (bar == std::string_view::npos)
        where.fail(fmt::format("no variable is named \"{}\"", expression));
    // The fallback serves only a name that is not found; a variable that holds null counts as
    // found.
    return literal(expression.substr(bar + 1));
}

Json Expander::calculate(const std::vector<std::string>& words, const Field& where) {
    const auto operand = [&](const std::string& word) {
        const Json value = literal(word).is_number() ? literal(word) : evaluate(word, where);
        return Field(value, where.trail() + " > " + word).number();
    };
    // This also turns away an empty list, so `words[0]` below exists.
    if (words.size() % 2 == 0)
        where.fail("arithmetic must alternate between values and operators");
    // `sum` holds the finished terms and `term` the product still growing, which gives * and /
    // precedence. For `2 + 3 * 4 - 1`, the plus leaves sum 2 and term 3, the product makes the
    // term 12, the minus leaves sum 14 and term -1, and the result is 13.
    double sum = 0;
    double term = operand(words[0]);
    for (std::size_t i = 1; i < words.size(); i += 2) {
        const double value = operand(words[i + 1]);
        if (words[i] == "*")
            term *= value;
        else if (words[i] == "/")
            term /= value;
        else if (words[i] == "+" || words[i] == "-")
            sum += std::exchange(term, words[i] == "+" ? value : -value);
        else
            where.fail(fmt::format("\"{}\" is not one of + - * /", words[i]));
    }
    if (!std::isfinite(sum + term))
        where.fail("division by zero");
    // Going through text with ten significant digits makes 6 / 2 the integer 3, not 3.0, and 0.1 +
    // 0.2 plain 0.3.
    return literal(fmt::format("{:.10g}", sum + term));
}

std::optional<Json> Expander::lookUp(std::string_view name, const Field& where) {
    std::string pointer;
    const std::vector<std::string> steps = split(name, '.');
    // `row.size` becomes the JSON pointer `/row/size`; a number as a step picks an item of a list.
    for (const std::string& step : steps)
        pointer += "/" + step;
    // The first step alone selects the scope. If the rest of the path is missing there, outer
    // scopes are not tried.
    const auto scope = std::find_if(scopes_.rbegin(), scopes_.rend(), [&](const Json& variables) {
        return !steps.empty() && variables.contains(steps.front());
    });
    if (scope == scopes_.rend() || !scope->contains(Json::json_pointer(pointer)))
        return std::nullopt;
    // A table's cell is expanded where it is used, so it may mention the other fields of its row.
    const Json value = scope->at(Json::json_pointer(pointer));
    // Works on a copy, because expanding may push a scope and so move the others in memory.
    return std::make_optional(expandValue({value, fmt::format("{} > {}", where.trail(), name)}));
}

} // namespace morvane::bake
