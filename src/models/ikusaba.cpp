/*
 * Loads the shipped battlefields once, at construction, and answers lookups from that one list.
 * The describe() methods tie members to their keys in the file. No record is added or removed
 * afterwards, so what find() and findAll() hand out lasts as long as the Ikusabas object.
 */
#include "models/ikusaba.hpp"

#include "models/record_files.hpp"

namespace morvane {

void Ikusaba::Message::describe(RecordFields& fields) {
    fields.required("message", message);
    fields.optional("voice", voice);
}

void Ikusaba::Serif::describe(RecordFields& fields) {
    fields.required("name", name);
    fields.required("messages", messages);
}

void Ikusaba::Meigen::describe(RecordFields& fields) {
    fields.required("name", name);
    fields.required("audioFile", audioFile);
}

void Ikusaba::describe(RecordFields& fields) {
    fields.required("ikusabaId", ikusabaId);
    fields.required("stageId", stageId, {.least = 1});
    fields.required("ocho", ocho);
    fields.required("name", name);
    fields.required("busho", busho);
    fields.required("prologue", prologue);
    fields.required("bgm", bgm);
    fields.required("meigen", meigen);
    fields.required("serifs", serifs);
}

Ikusabas::Ikusabas(ModelHelper& modelHelper)
    : records_(loadShipped<std::vector<Ikusaba>>(modelHelper, FILE_NAME)) {}

const Ikusaba* Ikusabas::find(int stageId, std::optional<Ocho> ocho) const {
    // An empty `ocho` equals no record's value, so the result is then null.
    const auto found = std::ranges::find_if(
        records_, [&](const Ikusaba& record) { return record.stageId == stageId && record.ocho == ocho; });
    return found == records_.end() ? nullptr : &*found;
}

const std::vector<Ikusaba>& Ikusabas::findAll(const std::vector<int>& openIds) {
    // Each call rewrites every flag: an id left out is closed again, and an empty list closes all.
    for (Ikusaba& record : records_)
        record.opened = std::ranges::find(openIds, record.ikusabaId) != openIds.end();
    return records_;
}

} // namespace morvane
