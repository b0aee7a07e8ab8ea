/*
 * Makes particle emitters from parameter files, and keeps the parsed parameters with the display
 * so that later emitters from the same path share them.
 */
#include "libraries/display/emitter.hpp"

#include "platform/core/files.hpp"
#include "platform/display/display.hpp"

namespace morvane {

namespace {

EmitterParameters read(Files& files, const std::string& filename, const std::string& dir) {
    try {
        auto parameters = EmitterParameters::parse(files.readResource(dir + filename).value_or(""));
        parameters.textureFileName.insert(0, dir);
        return parameters;
    } catch (const std::exception&) {
        files.reportMissing(dir + filename);
        // These default parameters are stored under the path like parsed ones, so a broken file is
        // not read and reported again for the next emitter.
        return {};
    }
}

} // namespace

Emitter& newEmitterFromJsonFile(Group& parent, const std::string& filename, const std::string& dir) {
    if (filename.empty())
        throw std::invalid_argument("filename は必須です");
    auto& parameters = parent.display().emitters()[dir + filename];
    if (!parameters)
        parameters = std::make_shared<EmitterParameters>(read(parent.display().files(), filename, dir));
    return parent.add<Emitter>(parameters);
}

} // namespace morvane
