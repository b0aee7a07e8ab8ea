#pragma once

#include "libraries/loadsave.hpp"

#include <functional>
#include <stdexcept>

namespace morvane {

// Thrown by a decoder that finds a record of the wrong shape, or with an impossible value.
class DamagedRecord : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How the models read and write their files: the saved copy if there is a sound one, else the initial copy
// that the game ships. A decoder turns JSON into a typed record, and throws `DamagedRecord` (or lets the JSON
// library throw) if it cannot; the saved file is then kept aside. A damaged initial copy is a fault of the
// build, and throws.
class ModelHelper {
public:
    using Reader = std::function<void(const Json&)>;

    explicit ModelHelper(Loadsave& loadsave) : loadsave_(loadsave) {}

    // Nothing when there is neither a sound saved copy nor an initial one.
    template <class Decoder>
    auto load(std::string_view name, Decoder decode) {
        std::optional<std::invoke_result_t<Decoder, const Json&>> record;
        const Reader read = [&](const Json& json) { record.emplace(decode(json)); };
        if (!readSaved(name, read))
            readInitial(name, read);
        return record;
    }

    template <class Decoder>
    auto loadInitial(std::string_view name, Decoder decode) {
        std::optional<std::invoke_result_t<Decoder, const Json&>> record;
        readInitial(name, [&](const Json& json) { record.emplace(decode(json)); });
        return record;
    }

    // The saved copy alone, for a caller that already holds the initial one. False if there is no sound one.
    bool readSaved(std::string_view name, const Reader& read);
    // Why `read` would not take that content as its file; nothing if it would.
    static std::optional<std::string> faultOfReading(const Reader& read, const Json& json);

    // A record or a list of records. Both return at once; `Loadsave::flush` waits for the disk.
    void save(const Json& record, std::string_view name);
    // The members of `records` by file name, all or nothing.
    void saveTogether(Json records);
    // The same, for texts that are made on the writer's thread.
    void saveTogether(Loadsave::Records records);

private:
    void readInitial(std::string_view name, const Reader& read);

    Loadsave& loadsave_;
};

} // namespace morvane
