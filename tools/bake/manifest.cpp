/*
 * Loads, saves and checks the text record of a bake. Each line holds a quoted output, the digest
 * of its sources, then pairs of a quoted file and its digest; save writes the form that load
 * reads. The maps are sorted, so equal contents give equal text.
 */
#include "manifest.hpp"

#include "error.hpp"

#include <algorithm>
#include <iomanip>
#include <sstream>

namespace morvane::bake {
namespace {

fs::path manifestPath(fs::path recipe) {
    // The first call drops the last extension and the second replaces the one before it:
    // hero.recipe.json becomes hero.baked.
    return recipe.replace_extension().replace_extension(".baked");
}

} // namespace

Manifest Manifest::load(const fs::path& recipe) {
    Manifest manifest;
    // Without a record the manifest is empty, and isCurrent is false for any output.
    if (!fs::exists(manifestPath(recipe)))
        return manifest;
    // A line that cannot be understood is skipped: its output is then simply baked again.
    std::istringstream lines(readFile(manifestPath(recipe)));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string output, sources, file, digest;
        if (!(words >> std::quoted(output) >> sources))
            continue;
        Entry entry{sources, {}};
        // A path that staysInside refuses ends the list; the pairs before it are kept.
        while (words >> std::quoted(file) >> digest && staysInside(file))
            entry.files[file] = digest;
        // An entry without files would pass the check in isCurrent on its sources alone, so it is
        // dropped.
        if (!entry.files.empty())
            manifest.outputs[output] = std::move(entry);
    }
    return manifest;
}

void Manifest::save(const fs::path& recipe) const {
    std::ostringstream text;
    for (const auto& [output, entry] : outputs) {
        text << std::quoted(output) << ' ' << entry.sources;
        for (const auto& [file, digest] : entry.files)
            text << ' ' << std::quoted(file) << ' ' << digest;
        text << '\n';
    }
    writeIfChanged(manifestPath(recipe), text.str());
}

bool Manifest::isCurrent(const std::string& output, const std::string& sources,
                         const fs::path& resources) const {
    const auto entry = outputs.find(output);
    // Files are read and digested only when the sources match; one missing or altered file makes
    // the output stale.
    return entry != outputs.end() && entry->second.sources == sources &&
           std::ranges::all_of(entry->second.files, [&](const auto& file) {
               return fs::exists(resources / file.first) &&
                      digestOf(readFile(resources / file.first)) == file.second;
           });
}

std::set<std::string> Manifest::files() const {
    std::set<std::string> all;
    for (const auto& [output, entry] : outputs)
        for (const auto& [file, digest] : entry.files)
            all.insert(file);
    return all;
}

} // namespace morvane::bake
