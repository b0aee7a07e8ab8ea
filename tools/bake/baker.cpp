/*
 * Turns the recipes under art/ into files under res/, redoing by default only the targets whose
 * digest or files no longer match the recipe's manifest. Each recipe is planned, checked against
 * the manifest, rendered in parallel and written, and its manifest is saved last. Files named by
 * the manifests as they were before the run gather in `formerFiles_` across recipes, and are
 * deleted at the end if no manifest on disk still lists them. When checking, differences become
 * problems and nothing is written or removed.
 */
#include "baker.hpp"

#include "contact_sheet.hpp"
#include "error.hpp"
#include "parallel.hpp"
#include "recipe.hpp"

#include <algorithm>

namespace morvane::bake {

Baker::Baker(Options options)
    : options_(std::move(options)), art_(options_.root / "art"), resources_(options_.root / "res"),
      library_(art_) {}

Report Baker::run() {
    // A set, so that a recipe named twice is processed once; a second pass would find its outputs
    // already claimed.
    std::set<fs::path> recipes;
    for (const fs::path& path : options_.recipes.empty() ? std::vector{art_} : options_.recipes)
        for (const fs::path& recipe : findRecipes(path))
            recipes.insert(recipe);
    for (const fs::path& recipe : recipes) {
        try {
            process(recipe);
        } catch (const std::exception& error) {
            report_.problems.push_back(fmt::format("{}: {}", recipe.string(), error.what()));
        }
    }
    if (!options_.check)
        removeLeftovers();
    return report_;
}

void Baker::process(const fs::path& recipe) {
    const std::vector<Target> targets = planRecipe(recipe, library_);
    claimOutputs(targets, recipe);
    Manifest manifest = Manifest::load(recipe);
    // Must come before `forgetDropped`, which takes dropped outputs out of the manifest, and their
    // files would then never be seen as leftovers.
    formerFiles_.merge(manifest.files());
    forgetDropped(targets, manifest, recipe);

    // A contact sheet shows every chosen source, so asking for one renders even the targets that
    // are current.
    const bool rendersAll = !options_.check && (options_.force || !options_.contactFolder.empty());
    std::vector<const Target*> due;
    for (const Target& target : targets) {
        if (!isChosen(target))
            continue;
        const bool isCurrent = manifest.isCurrent(target.path, target.digest(), resources_);
        report_.upToDate += isCurrent;
        if (options_.check && !isCurrent)
            report_.problems.push_back(fmt::format("{}: {} is out of date", recipe.string(), target.path));
        else if (rendersAll || !isCurrent)
            due.push_back(&target);
    }
    if (options_.check)
        return;
    bake(due, manifest, recipe);
    // Not reached if baking throws, so the old digests stay on disk and the next run tries again.
    manifest.save(recipe);
}

// `makers_` lasts for the whole run, so this catches two recipes that make the same path as well
// as one recipe that makes it twice, before the second can overwrite anything.
void Baker::claimOutputs(const std::vector<Target>& targets, const fs::path& recipe) {
    for (const Target& target : targets)
        if (const auto [maker, isFirst] = makers_.emplace(target.path, recipe); !isFirst)
            throw Error("{} is already made by {}", target.path, maker->second.string());
}

void Baker::forgetDropped(const std::vector<Target>& targets, Manifest& manifest, const fs::path& recipe) {
    std::erase_if(manifest.outputs, [&](const auto& output) {
        const bool isDropped = std::ranges::find(targets, output.first, &Target::path) == targets.end();
        if (isDropped && options_.check)
            report_.problems.push_back(
                fmt::format("{}: {} is no longer made", recipe.string(), output.first));
        return isDropped;
    });
}

// Plain substring search: "hero" chooses "ui/hero_big". Targets left out keep their manifest
// entries, so their files are not taken for leftovers.
bool Baker::isChosen(const Target& target) const {
    return options_.only.empty() || std::ranges::any_of(options_.only, [&](const std::string& text) {
               return target.path.find(text) != std::string::npos;
           });
}

void Baker::bake(const std::vector<const Target*>& targets, Manifest& manifest, const fs::path& recipe) {
    std::vector<const Source*> sources;
    std::vector<std::size_t> firstSource;
    // All sources go into one flat list, so that the jobs are shared out by source and not by
    // target. Targets with 2, 3 and 1 sources start at 0, 2 and 5.
    for (const Target* target : targets) {
        firstSource.push_back(sources.size());
        for (const Source& source : target->sources)
            sources.push_back(&source);
    }
    std::vector<Sprite> sprites(sources.size());
    // Each job writes only its own slot of a vector sized beforehand, so no lock is needed and the
    // order stays fixed.
    inParallel(sources.size(), options_.jobs, [&](std::size_t i) { sprites[i] = sources[i]->render(); });

    std::vector<Files> baked(targets.size());
    inParallel(targets.size(), options_.jobs, [&](std::size_t i) {
        try {
            baked[i] =
                targets[i]->assemble(std::span(sprites).subspan(firstSource[i], targets[i]->sources.size()));
        } catch (const Error& error) {
            throw Error("{}: {}", targets[i]->path, error.what());
        }
    });

    for (std::size_t i = 0; i < targets.size(); ++i) {
        // Starts with an empty file list, so a file that the target has stopped making drops out
        // of the manifest and can be removed.
        Manifest::Entry& entry = manifest.outputs[targets[i]->path] = {targets[i]->digest(), {}};
        for (const auto& [file, bytes] : baked[i]) {
            entry.files[file] = digestOf(bytes);
            if (writeIfChanged(resources_ / file, bytes))
                report_.written.push_back(file);
        }
    }
    if (!options_.contactFolder.empty() && !sources.empty())
        writeIfChanged(options_.contactFolder / recipe.stem().replace_extension(".png"),
                       makeContactSheet(sources, sprites).toPng());
}

void Baker::removeLeftovers() {
    // An output may have moved to another recipe, so every manifest has its say.
    for (const fs::path& recipe : findRecipes(art_))
        for (const std::string& file : Manifest::load(recipe).files())
            formerFiles_.erase(file);
    // `remove` returns false for a file that is already gone, so only real deletions are reported.
    for (const std::string& file : formerFiles_)
        if (fs::remove(resources_ / file))
            report_.removed.push_back(file);
}

} // namespace morvane::bake
