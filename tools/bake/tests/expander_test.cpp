/*
 * Checks the expansion of recipe shorthand against one fixed set of templates, tables and
 * variables. Each case is a piece of JSON that goes through the same helper, and either the
 * expanded value is compared or an Error is expected. The cases rely on the values in that helper,
 * so changing one there can alter several results.
 */
#include "expander.hpp"

#include "error.hpp"

#include <gtest/gtest.h>

namespace morvane::bake {
namespace {

Json expanded(const char* text) {
    const Definitions definitions{
        .templates = Json::parse(R"({"cloth": {"part": "${id}.svg", "opacity": "${fade|0.5}"},
                                     "pair": ["a", "b"], "loop": {"use": "loop"}})"),
        .tables = Json::parse(R"({"cast": [{"id": "kan", "arm": "sword", "file": "${id}.png"},
                                           {"id": "kou", "arm": "bow", "file": "none"}]})"),
        .variables = Json::parse(R"({"w": 10, "size": [3, 4]})")};
    const Json json = Json::parse(text);
    return Expander(definitions).expand({json, "top"}).value();
}

// Precedence and division are those of real numbers: 1 + 10 / 4 - 2 * 3 = -2.5. A placeholder that
// fills the whole string keeps the type of its value, while one inside a text becomes text. The
// loop variable `w` hides the outer one only within its loop, so 10 returns after it. A dropped
// branch is never expanded, or `unknown` would raise an error.
TEST(Expander, SpellsOutEveryShorthand) {
    const std::pair<const char*, const char*> cases[] = {
        {R"(["${size}", "${size.1}px", "${1 + w / 4 - 2 * 3}"])", R"([[3, 4], "4px", -2.5])"},
        {R"({"use": "cloth", "with": {"id": "x"}, "at": 1})",
         R"({"part": "x.svg", "opacity": 0.5, "at": 1})"},
        {R"({"use": "pair", "scale": 2})", R"({"layers": ["a", "b"], "scale": 2})"},
        {R"([0, {"each": "cast", "do": "${index}:${file}"}])", R"([0, "0:kan.png", "1:none"])"},
        {R"({"each": "cast", "where": {"arm": "bow"}, "merge": {"${id}": 1}})", R"({"kou": 1})"},
        {R"([{"each": [1, 2], "as": "w", "do": "${w}"}, "${w}"])", "[1, 2, 10]"},
        {R"([{"if": "${beard|false}", "a": "${unknown}"}, {"unless": 0, "b": 2}])", R"([{"b": 2}])"},
    };
    for (const auto& [recipe, result] : cases)
        EXPECT_EQ(expanded(recipe), Json::parse(result)) << recipe;
}

// The template `loop` uses itself, so it must end in an error and not in endless recursion.
TEST(Expander, RefusesWhatCannotBeExpanded) {
    for (const char* recipe : {R"("${nobody}")", R"("${w")", R"("${w / 0}")", R"({"use": "nothing"})",
                               R"({"use": "loop"})", R"({"each": "nothing", "do": 1})"})
        EXPECT_THROW(expanded(recipe), Error) << recipe;
}

} // namespace
} // namespace morvane::bake
