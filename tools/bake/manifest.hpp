#pragma once

#include "files.hpp"

#include <map>
#include <set>
#include <string>

namespace morvane::bake {

/// The record, kept beside a recipe, of what was last baked from it: for each output the digest of its
/// composed sources and of every file written. Comparing digests tells whether the resources are current
/// without rendering, which differs slightly from machine to machine.
struct Manifest {
    struct Entry {
        std::string sources;
        std::map<std::string, std::string> files;
    };

    static Manifest load(const fs::path& recipe);
    void save(const fs::path& recipe) const;

    bool isCurrent(const std::string& output, const std::string& sources, const fs::path& resources) const;
    std::set<std::string> files() const;

    std::map<std::string, Entry> outputs;
};

} // namespace morvane::bake
