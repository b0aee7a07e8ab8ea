#pragma once

#include "manifest.hpp"
#include "targets.hpp"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace morvane::bake {

struct Options {
    fs::path root;                 ///< The folder that holds art/ and res/; empty for the current one.
    std::vector<fs::path> recipes; ///< Recipes or folders of them; empty for all.
    std::vector<std::string> only; ///< Limits the work to outputs whose path contains one of these.
    fs::path contactFolder;        ///< Where contact sheets go; empty for none.
    unsigned jobs = 2;
    bool force = false;
    bool check = false;
};

struct Report {
    std::vector<std::string> written;
    std::vector<std::string> removed;
    std::vector<std::string> problems;
    std::size_t upToDate = 0;
};

/// One run of the tool: brings the resource folder up to date with the chosen recipes or, when checking, says
/// where it is not. A faulty recipe is reported and does not hold up the others.
class Baker {
public:
    explicit Baker(Options options);

    Report run();

private:
    void process(const fs::path& recipe);
    void claimOutputs(const std::vector<Target>& targets, const fs::path& recipe);
    void forgetDropped(const std::vector<Target>& targets, Manifest& manifest, const fs::path& recipe);
    bool isChosen(const Target& target) const;
    void bake(const std::vector<const Target*>& targets, Manifest& manifest, const fs::path& recipe);
    void removeLeftovers();

    Options options_;
    fs::path art_;
    fs::path resources_;
    Library library_;
    std::map<std::string, fs::path> makers_;
    std::set<std::string> formerFiles_;
    Report report_;
};

} // namespace morvane::bake
