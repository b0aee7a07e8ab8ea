/*
 * Moves values between JSON and records, with source_ set for reading and target_ for writing. For
 * each field, member or element makes a child that points at the nested value, and carry then
 * checks and moves it. A refusal throws with the child's key in front of the complaint. While
 * reading, has notes the keys asked for, which is how keepUnknown can tell what is left over.
 */
#include "models/record_fields.hpp"

#include "libraries/model_helper.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace morvane {

namespace {

// Up to here a double holds every whole number.
constexpr double LargestWholeNumber = 9e15;

bool isWhole(double value) {
    // The bound also keeps infinities out, and both comparisons fail for NaN, so a number that
    // passes can be cast to a 64-bit integer.
    return std::abs(value) <= LargestWholeNumber && value == std::floor(value);
}

} // namespace

void RecordFields::keepUnknown(UnknownFields& unknown) {
    if (!isReading()) {
        if (unknown)
            target_->insert(unknown->begin(), unknown->end());
        return;
    }
    // Starts as null and becomes an object with the first key stored, so null below means that
    // nothing was left over.
    Json rest;
    for (const auto& [key, value] : source_->items()) {
        if (std::ranges::find(listedKeys_, key) == listedKeys_.end())
            rest[key] = value;
    }
    unknown = rest.is_null() ? nullptr : std::make_shared<const Json>(std::move(rest));
}

void RecordFields::check(bool isSound, std::string_view complaint) const {
    if (isReading() && !isSound)
        refuse(complaint);
}

void RecordFields::refuse(std::string_view complaint) const {
    throw DamagedRecord(fmt::format("{} {}", key_, complaint));
}

bool RecordFields::has(std::string_view key) {
    // Noted even if the field is absent or null, so that a listed field never counts as unknown.
    // Only the view is stored: the key's text must outlive this object.
    listedKeys_.push_back(key);
    const auto found = source_->find(key);
    return found != source_->end() && !found->is_null();
}

// An empty list gets through, and a search in it finds nothing, so optional fields keep their
// values and a required one is reported as lacking.
void RecordFields::beginObject() {
    if (!isReading())
        *target_ = Json::object();
    else if (!source_->is_object() &&
             *source_ != Json::array()) // older saves wrote an empty record as a list
        refuse("is not a record");
}

RecordFields RecordFields::member(std::string_view key) {
    if (!isReading())
        return {nullptr, &(*target_)[std::string(key)], key};
    if (!has(key))
        refuse(fmt::format("lacks {}", key));
    return {&*source_->find(key), nullptr, key};
}

std::size_t RecordFields::beginList(std::size_t length) {
    if (!isReading()) {
        *target_ = Json::array_t(length);
        return length;
    }
    // An empty object passes for an empty list, as its size is 0 too.
    check(source_->is_array() || *source_ == Json::object(), "is not a list");
    return source_->size();
}

RecordFields RecordFields::element(std::size_t index) {
    if (isReading())
        return {&source_->at(index), nullptr, key_};
    return {nullptr, &target_->at(index), key_};
}

void RecordFields::carry(double& value, NumberRange range) {
    if (isReading()) {
        check(source_->is_number(), "is not a number");
        value = source_->get<double>();
        check(value >= range.least && value <= range.most, "is out of range");
        return;
    }
    // Clamped rather than refused, so that a save does not fail over a number. A whole 5.0 is
    // written as 5, and reading takes either form.
    const double written = std::clamp(keepFinite(value), range.least, range.most);
    *target_ = isWhole(written) ? Json(static_cast<std::int64_t>(written)) : Json(written);
}

void RecordFields::carry(std::int64_t& value, NumberRange range) {
    auto number = static_cast<double>(value);
    carry(number, range);
    // When reading, this refuses 2.5, and also whatever lies beyond the range of isWhole, before
    // the cast below.
    check(isWhole(number), "is not a whole number");
    value = static_cast<std::int64_t>(number);
}

void RecordFields::carry(int& value, NumberRange range) {
    std::int64_t number = value;
    // The lower of the two upper bounds applies, so a number that is read has met both before it
    // is narrowed to int.
    carry(number, {range.least, std::min<double>(range.most, LargestCount)});
    value = static_cast<int>(number);
}

void RecordFields::carry(bool& value, NumberRange) {
    if (!isReading()) {
        *target_ = value;
        return;
    }
    check(source_->is_boolean(), "is neither true nor false");
    value = source_->get<bool>();
}

void RecordFields::carry(std::string& value, NumberRange) {
    if (!isReading()) {
        *target_ = value;
        return;
    }
    check(source_->is_string(), "is not a text");
    value = source_->get<std::string>();
}

void RecordFields::carry(LocalTime& value, NumberRange) {
    beginObject();
    required("year", value.year, {1, 9999});
    required("month", value.month, {1, 12});
    required("day", value.day, {1, 31});
    optional("hour", value.hour);
    optional("min", value.minute);
    optional("sec", value.second);
}

} // namespace morvane
