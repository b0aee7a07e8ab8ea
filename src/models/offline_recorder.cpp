/*
 * A time of leaving and a count of waiting seconds share one saved record. hold clears the first
 * as it adds to the second, so an absence that now waits is not measured again by
 * getOfflineDuration.
 */
#include "models/offline_recorder.hpp"

#include "models/offline_bonus.hpp"
#include "models/record_files.hpp"

#include <utility>

namespace morvane {

void OfflineRecorder::Record::describe(RecordFields& fields) {
    fields.optional("offlineAt", offlineAt);
    fields.optional("secondsToOffer", secondsToOffer, {.most = OfflineBonus::LongestTimeAway});
}

OfflineRecorder::OfflineRecorder(ModelHelper& modelHelper)
    : modelHelper_(modelHelper), record_(loadRecord<Record>(modelHelper, FILE_NAME)) {}

void OfflineRecorder::record(UnixTime time) {
    record_.offlineAt = time;
    modelHelper_.save(encodeRecord(record_), FILE_NAME);
}

void OfflineRecorder::hold(std::int64_t seconds) {
    record_.offlineAt.reset();
    // With 80,000 seconds waiting, another 10,000 gives 86,400, the upper bound that describe sets
    // for this field.
    record_.secondsToOffer =
        std::min(record_.secondsToOffer.value_or(0) + seconds, OfflineBonus::LongestTimeAway);
    modelHelper_.save(encodeRecord(record_), FILE_NAME);
}

void OfflineRecorder::decodeSaved(const Json& json) {
    RecordFields::read<Record>(json);
}

std::int64_t OfflineRecorder::getOfflineDuration(UnixTime now) const {
    return std::max<std::int64_t>(now - record_.offlineAt.value_or(now), 0);
}

std::optional<std::int64_t> OfflineRecorder::takeHeld() {
    // The seconds leave the record before it is saved, so a restart does not offer them again.
    const auto seconds = std::exchange(record_.secondsToOffer, {});
    if (seconds)
        modelHelper_.save(encodeRecord(record_), FILE_NAME);
    return seconds;
}

} // namespace morvane
