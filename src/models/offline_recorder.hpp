#pragma once

#include "platform/core/json.hpp"
#include "platform/core/wall_clock.hpp"

#include <optional>

namespace morvane {

class ModelHelper;
class RecordFields;

// Remembers when the game went away, and how long it was away while no screen could offer the earnings. Every
// change is saved, so a cold start still finds both.
class OfflineRecorder {
public:
    static constexpr std::string_view FILE_NAME = "offline_record.json";

    explicit OfflineRecorder(ModelHelper& modelHelper);
    // Throws `DamagedRecord` if the file would not be read.
    static void decodeSaved(const Json& json);

    void record(UnixTime time);
    // Ends the time away. Its seconds wait for the offer with those that are waiting already, up to the
    // longest time that earns anything.
    void hold(std::int64_t seconds);
    // In seconds; 0 without a record, and when the clock has been set back.
    std::int64_t getOfflineDuration(UnixTime now) const;
    // The seconds that waited, which no longer wait; nothing if none did.
    std::optional<std::int64_t> takeHeld();

private:
    struct Record {
        std::optional<UnixTime> offlineAt;
        std::optional<std::int64_t> secondsToOffer;

        void describe(RecordFields& fields);
    };

    ModelHelper& modelHelper_;
    Record record_;
};

} // namespace morvane
