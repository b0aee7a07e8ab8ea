#include "models/offline_recorder.hpp"

#include "models/record_files.hpp"

namespace morvane {

namespace {

constexpr std::string_view FileName = "offline_record.json";

} // namespace

void OfflineRecorder::Record::describe(RecordFields& fields) {
    fields.optional("offlineAt", offlineAt);
}

OfflineRecorder::OfflineRecorder(ModelHelper& modelHelper)
    : modelHelper_(modelHelper), record_(loadRecord<Record>(modelHelper, FileName)) {}

void OfflineRecorder::record(UnixTime time) {
    record_.offlineAt = time;
    modelHelper_.save(encodeRecord(record_), FileName);
}

void OfflineRecorder::reset() {
    record_.offlineAt.reset();
    modelHelper_.save(encodeRecord(record_), FileName);
}

std::int64_t OfflineRecorder::getOfflineDuration(UnixTime now) const {
    return std::max<std::int64_t>(now - record_.offlineAt.value_or(now), 0);
}

} // namespace morvane
