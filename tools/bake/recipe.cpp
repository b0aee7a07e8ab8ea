/*
 * Finds recipe files and turns each into a list of targets. planRecipe reads the JSON, collects
 * definitions from the recipe and the files it includes, then expands each section of outputs with
 * them and passes the items to the planner for that kind.
 */
#include "recipe.hpp"

#include "error.hpp"
#include "expander.hpp"

#include <algorithm>
#include <array>
#include <set>

namespace morvane::bake {
namespace {

Json readJson(const fs::path& path) {
    try {
        // The last two arguments make the parser throw on bad input and skip comments.
        return Json::parse(readFile(path), nullptr, true, true);
    } catch (const Json::parse_error& error) {
        throw Error("{} is not JSON: {}", path.filename().string(), error.what());
    }
}

// Works depth first: included files are gathered before the file's own definitions, which
// therefore replace included ones of the same name. Among includes, a later one wins.
void gather(const Field& file, const fs::path& path, const Library& library, Definitions& definitions,
            std::set<fs::path>& included) {
    if (const auto includes = file.find("include")) {
        for (const Field& name : includes->items()) {
            const fs::path other = library.locate(name.text(), path);
            // A file already in the set is not gathered again, which also ends circular includes.
            if (included.insert(other).second)
                gather({readJson(other), other.string()}, other, library, definitions, included);
        }
    }
    for (const auto& [key, known] : {std::pair{"templates", &definitions.templates},
                                     {"tables", &definitions.tables},
                                     {"variables", &definitions.variables}})
        if (const auto section = file.find(key))
            for (const auto& [name, value] : section->members())
                (*known)[name] = value.json();
}

} // namespace

std::vector<fs::path> findRecipes(const fs::path& path) {
    // A file named directly must carry the recipe suffix too; otherwise it falls through to the
    // error below.
    if (fs::is_regular_file(path) && path.string().ends_with(recipeSuffix))
        return {path.lexically_normal()};
    if (!fs::is_directory(path))
        throw Error("{} is neither a recipe nor a folder", path.string());
    std::vector<fs::path> recipes;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(path))
        if (entry.path().string().ends_with(recipeSuffix))
            recipes.push_back(entry.path().lexically_normal());
    // Directory iteration has no specified order.
    std::ranges::sort(recipes);
    return recipes;
}

std::vector<Target> planRecipe(const fs::path& recipe, Library& library) {
    const Json json = readJson(recipe);
    const Field top(json, "");
    top.allowOnly(
        {"include", "templates", "tables", "variables", "pictures", "sheets", "skeletons", "copies"});
    Definitions definitions;
    // The recipe itself starts in the set, so an include leading back to this same path is
    // ignored.
    std::set<fs::path> included{recipe};
    gather(top, recipe, library, definitions, included);

    // This order, not the order in the recipe, decides how the targets follow one another.
    constexpr std::array kinds{std::pair{"pictures", &planPicture}, std::pair{"sheets", &planSheet},
                               std::pair{"skeletons", &planSkeleton}, std::pair{"copies", &planCopy}};
    std::vector<Target> targets;
    for (const auto& [key, plan] : kinds) {
        const auto list = top.find(key);
        if (!list)
            continue;
        // An expansion without a result counts as an empty list.
        const Json outputs = Expander(definitions).expand(*list).value_or(Json::array());
        for (const Field& output : Field(outputs, key).flatItems())
            targets.push_back(plan(output, {library, recipe}));
    }
    return targets;
}

} // namespace morvane::bake
