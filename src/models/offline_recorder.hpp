#pragma once

#include "platform/core/wall_clock.hpp"

#include <optional>

namespace morvane {

class ModelHelper;
class RecordFields;

// Remembers when the game went away. Every change is saved, so a cold start still finds it.
class OfflineRecorder {
public:
    explicit OfflineRecorder(ModelHelper& modelHelper);

    void record(UnixTime time);
    void reset();
    // In seconds; 0 without a record, and when the clock has been set back.
    std::int64_t getOfflineDuration(UnixTime now) const;

private:
    struct Record {
        std::optional<UnixTime> offlineAt;

        void describe(RecordFields& fields);
    };

    ModelHelper& modelHelper_;
    Record record_;
};

} // namespace morvane
